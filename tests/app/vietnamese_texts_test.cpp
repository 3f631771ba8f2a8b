// Every window and every standard dialog the program can show reads Vietnamese: a walk over
// the visible texts (labels, buttons, titles, tooltips, menus, list headers and rows, what a
// screen reader is told) fails on an English word. The English words are those of Qt's own
// texts (the sources of the Vietnamese catalogue) and the leftovers the program once had.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QXmlStreamReader>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "formulas/advanced_window.h"
#include "formulas/burn_full_window.h"
#include "files/resource_paths.h"
#include "imaging/burn_picture.h"
#include "lookup/lookup_window.h"
#include "main_window/case_details_dialog.h"
#include "main_window/injury_notes_dialog.h"
#include "main_window/injury_table_window.h"
#include "main_window/main_window.h"
#include "main_window/step_detail_window.h"
#include "viewer/tt22_window.h"
#include "support/main_window_parts.h"
#include "support/scripted_dialogs.h"
#include "ui_kit/dialogs.h"

namespace {

// Names and marks that read the same in Vietnamese: the toolkit, formats, key caps, units.
const QSet<QString> ALLOWED{
    QStringLiteral("qt"),    QStringLiteral("pdf"),   QStringLiteral("mupdf"),
    QStringLiteral("fusion"), QStringLiteral("ctrl"), QStringLiteral("shift"),
    QStringLiteral("alt"),   QStringLiteral("esc"),   QStringLiteral("enter"),
    QStringLiteral("tab"),   QStringLiteral("del"),   QStringLiteral("pgup"),
    QStringLiteral("pgdown"), QStringLiteral("home"), QStringLiteral("end"),
    QStringLiteral("mm"),    QStringLiteral("pt"),    QStringLiteral("cm"),
    QStringLiteral("kg"),    QStringLiteral("tt"),    QStringLiteral("byt"),
    QStringLiteral("ttct"),  QStringLiteral("ctt"),   QStringLiteral("ok")};

// The program's own English leftovers, and words a translation would miss if it went back.
const QStringList LEFTOVERS{QStringLiteral("fit"),     QStringLiteral("zoom"),
                            QStringLiteral("version"), QStringLiteral("cmd"),
                            QStringLiteral("click"),   QStringLiteral("file"),
                            QStringLiteral("folder"),  QStringLiteral("cancel"),
                            QStringLiteral("open"),    QStringLiteral("save"),
                            QStringLiteral("print"),   QStringLiteral("close"),
                            QStringLiteral("copy"),    QStringLiteral("paste"),
                            QStringLiteral("undo"),    QStringLiteral("redo"),
                            QStringLiteral("delete"),  QStringLiteral("select"),
                            QStringLiteral("yes"),     QStringLiteral("help"),
                            // What a file chooser's details would say in English.
                            QStringLiteral("bytes"),   QStringLiteral("kib"),
                            QStringLiteral("mib"),     QStringLiteral("unknown"),
                            QStringLiteral("document"), QStringLiteral("text"),
                            QStringLiteral("image"),   QStringLiteral("pm")};

// Cuts a text into lower-case runs of letters. The ampersand goes first, since it marks a mnemonic
// inside a word: "S&ave" has to give "save", not a lone "s" and "ave". Digits, hyphens and signs
// end a word, so "Ctrl+S" yields "ctrl" and drops the single letter.
QStringList words_of(QString text) {
    text.remove(QLatin1Char('&'));
    QStringList words;
    QString word;
    // Ends the current word. Runs of one letter are thrown away because key letters and initials
    // would match by accident, and the buffer is emptied either way so that they don't stick to
    // the next word.
    const auto flush = [&] {
        if (word.size() >= 2)
            words << word.toLower();
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isLetter())
            word += c;
        else
            flush();
    }
    // A text that ends in a letter has no separator after it, so its last word is still in the
    // buffer here.
    flush();
    return words;
}

// True for an empty word too; words_of() hands out none, since it keeps two letters or more.
bool ascii_only(const QString& word) {
    for (const QChar c : word)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// A file that can't be opened marks the test as failed and still returns an empty text, so the
// caller runs on and its own checks report as well.
QString read_all(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// Words of Qt's own texts (paper sizes aside: their names are kept) and the leftovers,
// without the unaccented words Vietnamese has too, as the Circular's text shows them.
QSet<QString> english_words() {
    // Every word of the chapters' text, accented or not, counts as Vietnamese. The set is
    // subtracted further down, so a word spelled alike in both languages raises no alarm.
    QSet<QString> vietnamese;
    const QDir circular(QStringLiteral(KORV_SOURCE_DIR "/resources/chapters/source"));
    for (const QString& name : circular.entryList({QStringLiteral("*.md")}))
        for (const QString& w : words_of(read_all(circular.filePath(name))))
            vietnamese.insert(w);
    QSet<QString> english;
    QXmlStreamReader ts(read_all(QStringLiteral(KORV_SOURCE_DIR "/translations/qtbase_vi.ts")));
    QString context;
    // atEnd() is also true after a parse error, so a broken catalogue ends the loop with the words
    // gathered so far instead of hanging; the size check at the end is there for that case.
    while (!ts.atEnd()) {
        ts.readNext();
        if (!ts.isStartElement())
            continue;
        // A context's name comes before its messages in the catalogue, so the last name read holds
        // for each source that follows until the next name. readElementText() moves the reader
        // past the element. Source words with a letter outside ASCII are left out.
        if (ts.name() == QLatin1String("name"))
            context = ts.readElementText();
        else if (ts.name() == QLatin1String("source") && context != QLatin1String("QPageSize"))
            for (const QString& w : words_of(ts.readElementText()))
                if (ascii_only(w))
                    english.insert(w);
    }
    // Leftovers go in before the two subtractions, so one of them that is also a word of the
    // chapters or stands in ALLOWED is taken out again. Whoever adds a leftover should check that
    // it survives both.
    for (const QString& w : LEFTOVERS)
        english.insert(w);
    for (const QString& w : vietnamese)
        english.remove(w);
    for (const QString& w : ALLOWED)
        english.remove(w);
    // Without the catalogue at most the 28 leftovers would remain, and the walks would pass almost
    // any English text. The bound turns such a silent pass into a failure.
    EXPECT_GT(english.size(), 150) << "the catalogue's sources were not read";
    return english;
}

// Built at the first call and kept for the rest of the run, so the chapters and the catalogue are
// read from disk once, however many texts are looked up.
const QSet<QString>& english() {
    static const QSet<QString> words = english_words();
    return words;
}

// Labels and tooltips may hold HTML. Its tags and attributes would otherwise be split into words
// and reported as English, so rich text is reduced to what the reader sees.
QString plain(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Gathers the texts of one window or menu. Findings are collected instead of failing at the first,
// so one run lists every English word of a window. The order is: construct with the place's name,
// add as often as needed, then check().
class TextWalk {
public:
    explicit TextWalk(QString where) : where_(std::move(where)) {}

    // Leaves one entry for each English word, with the place, the widget and the unreduced text,
    // so the message is enough to find the string. A text with two such words gives two entries.
    void add(const QString& what, const QString& text) {
        for (const QString& w : words_of(plain(text)))
            if (english().contains(w))
                found_ << QStringLiteral("%1 / %2: \"%3\" in \"%4\"").arg(where_, what, w, text);
        // Blank texts don't count. The total lets a caller demand a minimum, without which a
        // window that came up empty would pass for having no English in it.
        if (!text.trimmed().isEmpty())
            ++texts_;
    }

    // Reads the title and the actions of this one menu. An action that opens a submenu contributes
    // its own text and status tip, while separators without a text add nothing to the count.
    void add_menu(const QMenu* menu, const QString& what) {
        add(what + QStringLiteral(" title"), menu->title());
        for (const QAction* a : menu->actions()) {
            add(what, a->text());
            add(what + QStringLiteral(" tip"), a->statusTip());
        }
    }

    // Reads a widget's texts through each of its roles: tooltip, status tip, accessible name and
    // visible text. One caption can therefore count several times, so the minimums in the tests
    // are numbers of readings, not of different texts.
    void add_window(QWidget* top) {
        add(QStringLiteral("title"), top->windowTitle());
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        // findChildren() returns descendants without the window itself, which has a tooltip and an
        // accessible name of its own.
        widgets.prepend(top);
        for (QWidget* w : widgets) {
            // Asks whether the widget would show along with the window, so it works before the
            // window is painted. Parts folded away are skipped; a test that wants them must unfold
            // them and walk again.
            if (!w->isVisibleTo(top) && w != top)
                continue;
            // Class and object name tell the reader of a failure which widget to look for, in the
            // form "QLabel#footerLabel".
            const QString name = QString::fromLatin1(w->metaObject()->className()) +
                                 QLatin1Char('#') + w->objectName();
            add(name + QStringLiteral(" tooltip"), w->toolTip());
            add(name + QStringLiteral(" status"), w->statusTip());
            // What a screen reader is told can differ from the painted text and may be made up by
            // Qt itself, so it is asked for separately. The query gives null for a widget without
            // an interface.
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w)) {
                add(name + QStringLiteral(" name"), a->text(QAccessible::Name));
                add(name + QStringLiteral(" description"), a->text(QAccessible::Description));
            }
            if (auto* l = qobject_cast<QLabel*>(w))
                add(name, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                add(name, b->text());
            // The content of a line edit is what somebody typed, so the placeholder is read in its
            // place.
            if (auto* e = qobject_cast<QLineEdit*>(w))
                add(name + QStringLiteral(" placeholder"), e->placeholderText());
            // The text of a spin box includes its prefix and suffix, so a unit or a word shown
            // beside the number is covered.
            if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
                add(name, s->text());
            if (auto* c = qobject_cast<QComboBox*>(w))
                add(name, c->currentText());
            if (auto* g = qobject_cast<QGroupBox*>(w))
                add(name, g->title());
            // Tabs are painted by the bar and are not widgets of their own, so the search for
            // children doesn't reach their texts.
            if (auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i)
                    add(name, t->tabText(i));
            if (auto* p = qobject_cast<QPlainTextEdit*>(w))
                add(name, p->toPlainText());
            if (auto* t = qobject_cast<QTextEdit*>(w))
                add(name, t->toPlainText());
            // The menus of a menu bar are closed and thus hidden during the walk. They are reached
            // through their actions instead, without opening them.
            if (auto* m = qobject_cast<QMenuBar*>(w))
                for (QAction* top_action : m->actions()) {
                    add(name, top_action->text());
                    if (top_action->menu() != nullptr)
                        add_menu(top_action->menu(), name);
                }
            // Rows and headers are painted from the model and have no widget each, so their texts
            // are fetched from there.
            if (auto* v = qobject_cast<QAbstractItemView*>(w))
                add_view(v, name);
        }
    }

    // Fails the test with every English word found, and returns how many texts were read.
    int check() const {
        EXPECT_TRUE(found_.isEmpty()) << found_.join(QLatin1Char('\n')).toStdString();
        return texts_;
    }

private:
    // Reads the rows directly under the view's root index, which for a file list is the folder on
    // show. Child rows deeper in a tree are not entered.
    void add_view(QAbstractItemView* v, const QString& name) {
        QAbstractItemModel* model = v->model();
        if (model == nullptr)
            return;
        for (int c = 0; c < model->columnCount(v->rootIndex()); ++c)
            add(name + QStringLiteral(" header"),
                model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        // The cap keeps long tables quick: a list of 500 rows is read up to row 59, one of 12 rows
        // completely.
        const int rows = std::min(model->rowCount(v->rootIndex()), 60);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < model->columnCount(v->rootIndex()); ++c) {
                const QModelIndex i = model->index(r, c, v->rootIndex());
                add(name + QStringLiteral(" row"), i.data(Qt::DisplayRole).toString());
                add(name + QStringLiteral(" row tip"), i.data(Qt::ToolTipRole).toString());
            }
    }

    QString where_;
    QStringList found_;
    int texts_ = 0;
};

// Waits for the window to be on screen and handles pending events, so texts set late are in place
// before the walk. A null window is reported and counts 0, which also misses the minimum that the
// callers set.
int check_window(QWidget* w, const QString& where) {
    EXPECT_NE(w, nullptr) << where.toStdString();
    if (w == nullptr)
        return 0;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << where.toStdString();
    QApplication::processEvents();
    TextWalk walk(where);
    walk.add_window(w);
    return walk.check();
}

// The menu a widget's context-menu event opens, read while it is open, then closed.
int check_context_menu(QWidget* target, const QString& where) {
    int read = -1;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr) << where.toStdString();
        if (menu == nullptr)
            return;
        TextWalk walk(where);
        walk.add_menu(menu, QStringLiteral("menu"));
        read = walk.check();
        // Closing the menu ends its nested loop and lets sendEvent() return; left open, it would
        // hold the test up.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                            target->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(target, &event);
    return read;
}

// Gives each test a new main window, already shown. The window is deleted in TearDown(), while the
// scripted dialogs are still there, because members are destroyed after it.
class VietnameseTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the main window is constructed, so the value is in place for whatever reads
        // it from then on.
        viewer::pdf_facility_available = true;
        window = new main_window::MainWindow;
        alive = window;
        window->show();
    }
    // The QPointer turns null if the window has been destroyed in the meantime, and deleting null
    // does nothing, so there is no second delete.
    void TearDown() override { delete alive.data(); }

    test_support::ScriptedDialogs dialogs;
    main_window::MainWindow* window = nullptr;
    QPointer<main_window::MainWindow> alive;
};

// Opens the windows one after another from the same main window. Each minimum is a floor against
// an empty walk, not the exact number of texts, so adding a label doesn't break it.
TEST_F(VietnameseTextsTest, EveryWindowOfTheProgramReadsVietnamese) {
    // A whole number, a decimal comma and a text that is no number (its second character is the
    // letter O), so the window is read after a total over mixed input.
    const std::vector<QLineEdit*> fields = korv_test::grid_fields(*window);
    fields[0]->setText(QStringLiteral("30"));
    fields[1]->setText(QStringLiteral("2,5"));
    fields[2]->setText(QStringLiteral("3O"));
    window->compute_total();
    EXPECT_GT(check_window(window, QStringLiteral("main window")), 40);
    // The build's version, after a Vietnamese word read as UTF-8.
    QStringList footer;
    // Looks for the exact footer text among the labels of that name. A wrongly decoded source file
    // would garble the accents and fail here, although the walk itself would see no English.
    for (const QLabel* l : window->findChildren<QLabel*>(QStringLiteral("footerLabel")))
        footer << l->text();
    EXPECT_TRUE(footer.contains(QStringLiteral("Phiên bản ") + QLatin1String(KORV_VERSION)))
        << footer.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(check_window(window->show_steps(), QStringLiteral("step detail")), 5);
    EXPECT_GT(check_window(window->open_injury_table(), QStringLiteral("injury table")), 5);
    EXPECT_GT(check_window(window->edit_injury_notes(0), QStringLiteral("injury notes")), 5);

    window->open_advanced();
    formulas::AdvancedWindow* advanced = window->advanced_window();
    EXPECT_GT(check_window(advanced, QStringLiteral("formulas")), 30);
    EXPECT_GT(check_window(advanced->open_measured_rates(), QStringLiteral("scar and skin")), 30);
    // Built directly with the formulas window as its parent. Deletion on close frees it as soon as
    // the test is done with it instead of when that parent goes.
    auto* burn = new formulas::BurnFullWindow(advanced,
                                              files::resource_path(imaging::BURN_PICTURE_NAME));
    burn->setAttribute(Qt::WA_DeleteOnClose);
    burn->show();
    EXPECT_GT(check_window(burn, QStringLiteral("burn chart")), 3);
    burn->close();

    window->open_circular();
    EXPECT_GT(check_window(window->tt22_window(), QStringLiteral("viewer")), 10);
    window->open_lookup();
    EXPECT_GT(check_window(window->lookup_window(), QStringLiteral("lookup")), 5);

    main_window::CaseDetailsDialog* details = window->edit_case_details();
    EXPECT_GT(check_window(details, QStringLiteral("case details")), 5);
    // The pointer is used right below, so a missing notes field has to end the test here.
    auto* notes = details->findChild<QPlainTextEdit*>();
    ASSERT_NE(notes, nullptr);
    // The menu is built but not opened, so no nested loop is involved. The caller owns what
    // createStandardContextMenu() returns, hence the unique_ptr.
    std::unique_ptr<QMenu> notes_menu(notes->createStandardContextMenu());
    TextWalk notes_walk(QStringLiteral("notes context menu"));
    notes_walk.add_menu(notes_menu.get(), QStringLiteral("menu"));
    EXPECT_GE(notes_walk.check(), 5);
    // Leaves the dialog without accepting it. The list of shown dialogs must then be empty, so a
    // message box that came up during any of the steps fails the test.
    details->reject();
    EXPECT_TRUE(dialogs.shown.empty());
}

// Covers menus that Qt builds itself. Its entries can carry their shortcut after the text, and
// that is one reason why key names such as "ctrl" stand in ALLOWED.
TEST_F(VietnameseTextsTest, FieldsContextMenusReadVietnamese) {
    QLineEdit* field = korv_test::grid_fields(*window)[0];
    field->setText(QStringLiteral("25"));
    field->selectAll();
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    TextWalk walk(QStringLiteral("grid field context menu"));
    walk.add_menu(menu.get(), QStringLiteral("menu"));
    EXPECT_GE(walk.check(), 7); // undo, redo, cut, copy, paste, delete, select all

    // A card's spin box adds its own steps to the field's menu.
    window->open_advanced();
    QWidget* rates = window->advanced_window()->open_measured_rates();
    ASSERT_NE(rates, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rates));
    auto* count = rates->findChild<QSpinBox*>(QStringLiteral("scar_count"));
    ASSERT_NE(count, nullptr);
    // Nine is the seven entries counted above plus the two for stepping up and down.
    EXPECT_GE(check_context_menu(count, QStringLiteral("spin box context menu")), 9);
}

TEST_F(VietnameseTextsTest, StandardDialogsReadVietnamese) {
    // A folder of the program's own files, so the lists show rows of every kind.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ho-so-cu")));
    // Created empty and closed at once: the choosers need its name in the list, not its content.
    // The suffix "ctt" is in ALLOWED, so the row raises no alarm.
    QFile case_file(folder.filePath(QStringLiteral("vu-viec.ctt")));
    ASSERT_TRUE(case_file.open(QIODevice::WriteOnly));
    case_file.close();

    struct Chooser {
        const char* where;
        QFileDialog::AcceptMode mode;
        QFileDialog::ViewMode view;
        const char* filter;
    };
    const Chooser choosers[] = {
        {"open chooser, list", QFileDialog::AcceptOpen, QFileDialog::List, "Tệp vụ việc (*.ctt)"},
        {"save chooser, details", QFileDialog::AcceptSave, QFileDialog::Detail,
         "Tài liệu PDF (*.pdf)"},
    };
    for (const Chooser& c : choosers) {
        QFileDialog dialog(window, QStringLiteral("Mở…"), folder.path(),
                           QString::fromUtf8(c.filter));
        // A native dialog belongs to the system and has no Qt widgets to walk, so Qt's own is
        // asked for.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The program's chooser, as the message-box seam shows it.
        ui_kit::set_up_file_dialog(dialog, c.mode == QFileDialog::AcceptOpen
                                               ? ui_kit::FileAction::Open
                                               : ui_kit::FileAction::Save);
        dialog.setAcceptMode(c.mode);
        dialog.setViewMode(c.view);
        // show() returns at once, whereas exec() would block until somebody closed the dialog.
        dialog.show();
        // The folder's rows arrive from the file system model's thread.
        QTest::qWait(300);
        const int read = check_window(&dialog, QString::fromUtf8(c.where));
        EXPECT_GT(read, 20) << c.where;
        // What the issue names: "Look in", "File name", "Files of type", "Back",
        // "Create New Folder", "Detail View", "Cancel", "Open".
        QStringList labels;
        // Compares the raw label texts, mnemonic included, so "&Tên tệp:" must carry its
        // ampersand. These labels are looked up whether visible or not.
        for (const QLabel* l : dialog.findChildren<QLabel*>())
            labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Tìm trong:"))) << c.where;
        EXPECT_TRUE(labels.contains(QStringLiteral("&Tên tệp:"))) << c.where;
        EXPECT_TRUE(labels.contains(QStringLiteral("Loại tệp:"))) << c.where;
        dialog.close();
    }

#ifndef Q_OS_WIN
    // Windows shows its own print dialog, in the system's language, not Qt's.
    QPrinter printer;
    // Shown with show() like the choosers, so the test keeps control; nothing is printed.
    QPrintDialog print(&printer, window);
    print.show();
    EXPECT_GT(check_window(&print, QStringLiteral("print dialog")), 20);
    // Its options, folded at first.
    for (QPushButton* b : print.findChildren<QPushButton*>())
        if (b->text().contains(QStringLiteral(">>")))
            b->click();
    // The higher floor, 40 after 20, shows that the click did unfold the options; the first walk
    // skipped them as hidden.
    EXPECT_GT(check_window(&print, QStringLiteral("print dialog with options")), 40);
    print.close();
#endif
}

// The program's file chooser in its detail view, over a folder with a file of each kind:
// sizes, types and dates read Vietnamese, whatever the system's language.
TEST_F(VietnameseTextsTest, FileChoosersDetailsReadVietnamese) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ho-so-cu")));
    // The sizes are picked for the size column: 1572864 is 1,5 × 1024 × 1024, 2048 is 2 × 1024,
    // and 3 stays below the first unit. README has no suffix, for the type without one.
    const struct {
        const char* name;
        qint64 size;
    } files[] = {{"vu-viec.ctt", 300},       {"ket-luan.pdf", 1572864}, {"ghi-chu.txt", 3},
                 {"anh.png", 2048},          {"bang.csv", 10},          {"README", 0}};
    for (const auto& f : files) {
        QFile file(folder.filePath(QLatin1String(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sets the length without writing any data; the file is closed at the end of each pass,
        // before a dialog lists it.
        ASSERT_TRUE(file.resize(f.size));
    }

    for (const ui_kit::FileAction action : {ui_kit::FileAction::Open, ui_kit::FileAction::Save}) {
        QFileDialog dialog(window, QStringLiteral("Mở…"), folder.path(),
                           QStringLiteral("Mọi tệp (*)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        ui_kit::set_up_file_dialog(dialog, action);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* details = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        // The folder's rows, with their details, arrive from the file system model's thread.
        QAbstractItemModel* model = details->model();
        // Searches again at each call, because rows are still being added and sorted and a
        // remembered row number could point at another file. Gives -1 while the name is not
        // listed.
        const auto row_of = [&](const QString& name) {
            for (int r = 0; r < model->rowCount(details->rootIndex()); ++r)
                if (model->index(r, 0, details->rootIndex()).data().toString() == name)
                    return r;
            return -1;
        };
        // For a name not listed yet the row is -1, the index is invalid and the text comes out
        // empty, so polling with it is harmless.
        const auto detail = [&](const QString& name, int column) {
            return model->index(row_of(name), column, details->rootIndex()).data().toString();
        };
        // Names can come before their details, so the loop waits for both, the last-named file and
        // a size. It gives up after 100 rounds of 30 ms, about 3 seconds.
        for (int i = 0; i < 100 && (row_of(QStringLiteral("README")) < 0 ||
                                    detail(QStringLiteral("ket-luan.pdf"), 1).isEmpty());
             ++i)
            QTest::qWait(30);
        ASSERT_GE(row_of(QStringLiteral("README")), 0);
        EXPECT_GT(check_window(&dialog, QStringLiteral("file chooser details")), 20);

        EXPECT_EQ(detail(QStringLiteral("ket-luan.pdf"), 1), QStringLiteral("1,5 MB"));
        EXPECT_EQ(detail(QStringLiteral("anh.png"), 1), QStringLiteral("2,0 kB"));
        EXPECT_EQ(detail(QStringLiteral("ghi-chu.txt"), 1), QStringLiteral("3 byte"));
        // A folder shows no size at all, not a zero.
        EXPECT_EQ(detail(QStringLiteral("ho-so-cu"), 1), QString());
        // The program's own format and PDF have names; other suffixes appear in capitals after
        // "Tệp", and a file without a suffix is just "Tệp".
        const struct {
            const char* name;
            const char* type;
        } types[] = {{"ho-so-cu", "Thư mục"},      {"vu-viec.ctt", "Tệp vụ việc"},
                     {"ket-luan.pdf", "Tài liệu PDF"}, {"ghi-chu.txt", "Tệp TXT"},
                     {"bang.csv", "Tệp CSV"},      {"README", "Tệp"}};
        for (const auto& t : types)
            EXPECT_EQ(detail(QString::fromUtf8(t.name), 2), QString::fromUtf8(t.type)) << t.name;
        // Day first, as dates are written in Vietnamese.
        EXPECT_EQ(detail(QStringLiteral("vu-viec.ctt"), 3),
                  QFileInfo(folder.filePath(QStringLiteral("vu-viec.ctt")))
                      .lastModified()
                      .toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        // The folder's date is checked by its shape alone, such as "05/03/2026 09:07"; the exact
        // value is compared for the case file above.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                        .match(detail(QStringLiteral("ho-so-cu"), 3))
                        .hasMatch());
        dialog.close();
    }
}

// Asks the installed translators directly, without a window. translate() returns the source
// unchanged when it finds no entry, so a missing translation shows up as English in the
// comparison.
TEST(VietnameseCatalogue, QtsOwnTextsAreLookedUpInVietnamese) {
    struct Case {
        const char* context;
        const char* source;
        const char* vietnamese;
    };
    // Context and source are the lookup key and must match Qt's spelling to the character,
    // ampersands and line breaks included. The "%1" stays in the result because nothing fills it
    // in here.
    const Case cases[] = {
        {"QFileDialog", "Look in:", "Tìm trong:"},
        {"QFileDialog", "Create New Folder", "Tạo thư mục mới"},
        {"QFileDialog", "Detail View", "Xem chi tiết"},
        {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
         "%1 đã có.\nThay bằng tệp mới?"},
        {"QPlatformTheme", "Cancel", "Huỷ"},
        {"QPlatformTheme", "Open", "Mở"},
        {"QLineEdit", "Select All", "Chọn tất cả"},
        {"QWidgetTextControl", "&Paste", "&Dán"},
        {"QAbstractSpinBox", "Step &down", "&Giảm"},
        {"QPrintDialog", "&Print", "&In"},
        {"QPageSetupWidget", "Portrait", "Dọc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.vietnamese))
            << c.context << " " << c.source;
}

} // namespace
