#pragma once
// The viewer of the twelve annex chapters of Circular 22/2019/TT-BYT.

#include <QWidget>

namespace document_viewer {

// Tries to create a MuPDF context; true when the PDF engine is usable.
bool probe_pdf_engine();

class TT22Window : public QWidget {
    Q_OBJECT
public:
    // Builds the viewer. Returns nullptr when construction ended early (no PDF engine,
    // no chapter in the archive); the error box has been shown by then.
    static TT22Window* create(QWidget* master);

private:
    explicit TT22Window(QWidget* master);
};

} // namespace document_viewer
