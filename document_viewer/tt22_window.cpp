/*
 * Creates and shows a top-level window with its own icon, title and size, and passes the engine
 * probe on to MuPDF.
 */
#include "document_viewer/tt22_window.h"

#include "document_viewer/pdf_document.h"
#include "shell/resources.h"

namespace document_viewer {

bool probe_pdf_engine()
{
    return probe_mupdf();
}

TT22Window* TT22Window::create(QWidget* master)
{
    auto* w = new TT22Window(master);
    w->show();
    return w;
}

TT22Window::TT22Window(QWidget* master)
    : QWidget(master, Qt::Window)
{
    // Closing deletes the window, so a pointer from create() must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    shell::apply_tk_icon(this);
    setWindowTitle(QStringLiteral("TT 22/2019/TT-BYT"));
    resize(1280, 900);
    setMinimumSize(1280, 900);
}

} // namespace document_viewer
