// The main window's case commands: the menu bar, case files, the recovery file, print and
// PDF, the case details, sorting, and the marks of skipped fields.
#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>

#include <algorithm>

#include "case_model/case_format.h"
#include "case_model/recovery.h"
#include "engine/backward_addition.h"
#include "main_window/case_details_dialog.h"
#include "main_window/main_window.h"
#include "main_window/skipped_fields.h"
#include "report/conclusion.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/screen_fit.h"

namespace main_window {

namespace {

const QString APP_TITLE = QStringLiteral("Cộng Thương Tích");
const QString CASE_FILTER = QStringLiteral("Tệp vụ việc (*.ctt)");
// This property is the only record of which fields are marked: mark_skipped sets it,
// clear_skip_mark takes it off and counts the marked fields by it. Renaming it must be matched in
// any style rule that selects on it.
const char* const SKIPPED_PROPERTY = "skipped";

// One row of the command table. The text is UTF-8 with "&" before the mnemonic letter, and an
// empty key sequence gives the command no shortcut.
struct CommandDef {
    CaseCommand which;
    const char* text;
    QKeySequence keys;
};

// Appends the suffix and never replaces one, so a dot inside a name survives: with "ctt", "a.b"
// becomes "a.b.ctt", while "a.CTT" stays as it is. The suffix is passed without its dot.
QString with_suffix(QString path, const QString& suffix) {
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    return path;
}

// A style sheet rule that depends on a dynamic property is not evaluated again when the property
// changes. Taking the style off and putting it on again makes the new value show.
void repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
}

} // namespace

// Runs once, after model_ exists, since the records switch is wired to it and the title reads its
// path. Until this has run, command() has nothing to return and the recovery session is missing,
// so no other case method may be called earlier.
void MainWindow::build_case_actions() {
    const std::vector<CommandDef> defs{
        // Mnemonics are unique within each menu. Shortcuts avoid the keys a line edit
        // takes for itself (Ctrl+E, Ctrl+D, Ctrl+K, Ctrl+U on X11), so they work in the grid.
        {CaseCommand::New, "&Vụ việc mới", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {CaseCommand::OnRecords, "Giám định trên &hồ sơ", QKeySequence()},
        {CaseCommand::Open, "&Mở…", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {CaseCommand::Save, "&Lưu", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {CaseCommand::SaveAs, "Lưu &thành…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {CaseCommand::Print, "&In", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {CaseCommand::ExportPdf, "&Xuất PDF", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {CaseCommand::ConclusionAlternatives, "&Kết luận ghi cả kết quả của cách tính khác",
         QKeySequence()},
        {CaseCommand::CaseDetails, "&Thông tin vụ việc…", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {CaseCommand::SortDescending, "&Sắp xếp giảm dần", QKeySequence()},
        {CaseCommand::InjuryTable, "&Bảng thương tích…", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {CaseCommand::InjuryNotes, "&Mô tả thương tích…", QKeySequence(Qt::Key_F2)},
        {CaseCommand::Quit, "Th&oát", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    // The enum value is the index into commands_, so the rows above may stand in any order. The 13
    // rows need values 0 to 12, one row each: a new command needs both an enum value and a row, or
    // the slots no longer match.
    commands_.resize(defs.size(), nullptr);
    for (const CommandDef& def : defs) {
        auto* action = new QAction(QString::fromUtf8(def.text), this);
        action->setShortcut(def.keys);
        // Shortcuts work wherever the focus is in the window, a grid field included.
        action->setShortcutContext(Qt::WindowShortcut);
        // The action belongs to the window itself as well as to a menu, so its shortcut does not
        // depend on the menu bar.
        addAction(action);
        commands_[static_cast<std::size_t>(def.which)] = action;
    }
    // The bool results are dropped in these lambdas: saving, opening and exporting show their own
    // errors, and the result matters to callers in code, such as settle_unsaved.
    connect(command(CaseCommand::New), &QAction::triggered, this, [this] { new_case(); });
    connect(command(CaseCommand::Open), &QAction::triggered, this, [this] { open(); });
    connect(command(CaseCommand::Save), &QAction::triggered, this, [this] { save(); });
    connect(command(CaseCommand::SaveAs), &QAction::triggered, this, [this] { save_as(); });
    connect(command(CaseCommand::Print), &QAction::triggered, this, &MainWindow::print_sheet);
    connect(command(CaseCommand::ExportPdf), &QAction::triggered, this, [this] { export_pdf(); });
    connect(command(CaseCommand::CaseDetails), &QAction::triggered, this,
            [this] { edit_case_details(); });
    connect(command(CaseCommand::SortDescending), &QAction::triggered, this,
            &MainWindow::sort_descending);
    connect(command(CaseCommand::Quit), &QAction::triggered, this,
            &MainWindow::quit_program);
    connect(command(CaseCommand::InjuryTable), &QAction::triggered, this,
            [this] { open_injury_table(); });
    connect(command(CaseCommand::InjuryNotes), &QAction::triggered, this,
            [this] { edit_current_injury_notes(); });
    command(CaseCommand::OnRecords)->setCheckable(true);
    command(CaseCommand::OnRecords)
        ->setStatusTip(QStringLiteral("Mọi mục của phụ lục vào bảng ở mức thấp nhất của khung tỷ "
                                      "lệ (Điều 2.2)"));
    // This switch is connected to nothing. Its tick is the state itself, read by
    // conclusion_options at the moment of each export or print, and it is not part of the case
    // data.
    command(CaseCommand::ConclusionAlternatives)->setCheckable(true);
    command(CaseCommand::ConclusionAlternatives)
        ->setStatusTip(QStringLiteral("Thêm vào bản kết luận kết quả nếu sắp xếp giảm dần hoặc "
                                      "làm tròn ở mỗi bước, để tham khảo"));
    // toggled fires for a change made in code as well as for a click, which is why show_on_records
    // has to silence the action before setting it.
    connect(command(CaseCommand::OnRecords), &QAction::toggled, model_,
            &case_model::CaseModel::set_on_records);

    menu_bar_ = new QMenuBar(this);
    menu_bar_->setAccessibleName(QStringLiteral("Thanh lệnh"));
    QMenu* file = menu_bar_->addMenu(QStringLiteral("&Tệp"));
    file->addAction(command(CaseCommand::New));
    file->addAction(command(CaseCommand::Open));
    file->addAction(command(CaseCommand::Save));
    file->addAction(command(CaseCommand::SaveAs));
    file->addSeparator();
    file->addAction(command(CaseCommand::Print));
    file->addAction(command(CaseCommand::ExportPdf));
    file->addAction(command(CaseCommand::ConclusionAlternatives));
    file->addSeparator();
    file->addAction(command(CaseCommand::Quit));
    QMenu* case_menu = menu_bar_->addMenu(QStringLiteral("&Vụ việc"));
    case_menu->addAction(command(CaseCommand::CaseDetails));
    case_menu->addAction(command(CaseCommand::OnRecords));
    case_menu->addAction(command(CaseCommand::SortDescending));
    case_menu->addSeparator();
    case_menu->addAction(command(CaseCommand::InjuryTable));
    case_menu->addAction(command(CaseCommand::InjuryNotes));
    // An open menu is read by its window title: the title without its mnemonic.
    for (QMenu* menu : {file, case_menu})
        menu->setWindowTitle(menu->title().remove(QLatin1Char('&')));

    // The design's window keeps its size below the menu bar, within the screen.
    ui_kit::fit_to_screen(this, {860, 470 + menu_bar_->sizeHint().height()}, {0, 0});

    // Saving, opening and starting a new case all call discard() on this session without a null
    // check, so it must exist before any command can run. The timer may start at once:
    // write_recovery does nothing while the case is unmodified.
    recovery_ = std::make_unique<case_model::RecoverySession>();
    recovery_timer_ = new QTimer(this);
    recovery_timer_->setInterval(RECOVERY_INTERVAL_MS);
    connect(recovery_timer_, &QTimer::timeout, this, &MainWindow::write_recovery);
    recovery_timer_->start();
    update_title();
}

// The bar is placed by hand, not by a layout, so this must run again whenever the window's width
// changes. It returns the height the bar takes from the top, or 0 before the bar is built, so an
// early call does no harm.
int MainWindow::place_menu_bar() {
    if (menu_bar_ == nullptr)
        return 0;
    const int h = menu_bar_->sizeHint().height();
    menu_bar_->setGeometry(0, 0, width(), h);
    return h;
}

QAction* MainWindow::command(CaseCommand which) const {
    return commands_.at(static_cast<std::size_t>(which));
}

// Carries the state back to the menu and the advanced window. When the change began in the menu
// the tick already agrees and only the other window is synchronised.
void MainWindow::show_on_records(bool on) {
    QAction* action = command(CaseCommand::OnRecords);
    if (action->isChecked() != on) {
        // Without the blocker, setChecked would emit toggled and send the value into the model's
        // set_on_records a second time.
        const QSignalBlocker quiet(action);
        action->setChecked(on);
    }
    if (advanced_window_)
        advanced_window_->sync_records();
}

// The "[*]" must stay in both titles, or the modified state has no place to show. A case saved as
// "a.ctt" reads "a.ctt — Cộng Thương Tích", with "*" after the file name while there are changes.
void MainWindow::update_title() {
    // Qt shows "*" in place of "[*]" while the window is modified.
    const QString& path = model_->path();
    if (path.isEmpty())
        setWindowTitle(APP_TITLE + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(path).fileName() + QStringLiteral("[*] — ") + APP_TITLE);
}

// True means the caller may replace the case: it had no changes, was saved, or was given up.
// Cancelling, a failed save and a cancelled file chooser all return false, and the caller must
// then stop. Discard changes nothing here; the case stays in the model until the caller replaces
// it.
bool MainWindow::settle_unsaved() {
    if (!model_->is_modified())
        return true;
    switch (ui_kit::ask_save_changes(
        this, QStringLiteral("Lưu thay đổi"),
        QStringLiteral("Vụ việc có thay đổi chưa được lưu. Lưu lại trước khi tiếp tục?"))) {
    case ui_kit::SaveChoice::Save:
        return save();
    case ui_kit::SaveChoice::Discard:
        return true;
    case ui_kit::SaveChoice::Cancel:
        break;
    }
    return false;
}

namespace {

// The folder of the given file, or the documents folder when the case has no file yet.
QString start_folder(const QString& current) {
    if (!current.isEmpty())
        return QFileInfo(current).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The date a case is named by: its assessment date when it reads as one, else today.
QDate case_date(const case_model::CaseDetails& details) {
    // The whole text must match one format, and the day comes before the month unless the year
    // leads: "5-3-2024" fails the first format and reads as 5 March by the second.
    for (const QString& format : {QStringLiteral("d/M/yyyy"), QStringLiteral("d-M-yyyy"),
                                  QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-M-d")}) {
        const QDate date = QDate::fromString(details.assessment_date.trimmed(), format);
        if (date.isValid())
            return date;
    }
    // Reached for an empty date as well as for one that fits none of the formats.
    return QDate::currentDate();
}

} // namespace

// Joins the cleaned name and the date: a name typed as " A  B? " with the date "5/3/2024" gives "A
// B 2024-03-05". The result has no folder and no suffix; proposed_path adds both.
QString proposed_case_name(const case_model::CaseDetails& details) {
    // Characters no file name may hold on Windows are left out, and so are control characters.
    QString person;
    // simplified() runs first so that a tab or line break inside the name becomes a space. Left to
    // the filter it would vanish as a control character and join two words.
    for (const QChar c : details.full_name.simplified())
        if (!QStringLiteral("\\/:*?\"<>|").contains(c) && c.category() != QChar::Other_Control &&
            c.category() != QChar::Other_Format)
            person.append(c);
    // Dropping a character can leave two spaces side by side: "A / B" becomes "A  B", and this
    // makes it "A B".
    person = person.simplified();
    // Also catches a name made up only of characters that were dropped.
    if (person.isEmpty())
        person = QStringLiteral("Vụ việc");
    // Year first with hyphens: files of one person sort by date, and the date brings in no slash,
    // which a file name cannot hold.
    return person + QLatin1Char(' ') + case_date(details).toString(QStringLiteral("yyyy-MM-dd"));
}

namespace {

// Where a file chooser starts for the case's file of `suffix`: beside the case file, or a
// name from the person and the date in the documents folder.
QString proposed_path(const case_model::CaseModel& model, const QString& suffix) {
    // Only the last suffix is exchanged: for "/c/a.b.ctt" and "pdf" the proposal is "/c/a.b.pdf".
    const QString& path = model.path();
    if (!path.isEmpty())
        return QFileInfo(path).absolutePath() + QLatin1Char('/') +
               QFileInfo(path).completeBaseName() + QLatin1Char('.') + suffix;
    return QDir(start_folder(QString()))
        .filePath(proposed_case_name(model.details()) + QLatin1Char('.') + suffix);
}

} // namespace

// A case without a file goes through the chooser, so the result can be false because the user
// cancelled as well as because writing failed.
bool MainWindow::save() {
    if (model_->path().isEmpty())
        return save_as();
    return save_to(model_->path());
}

bool MainWindow::save_as() {
    const QString chosen = ui_kit::get_save_file_name(
        this, QStringLiteral("Lưu thành…"), proposed_path(*model_, case_model::FILE_SUFFIX),
        CASE_FILTER);
    if (chosen.isEmpty())
        return false;
    // A name typed without the suffix gets it here, so saved cases match the chooser's filter when
    // they are opened later.
    return save_to(with_suffix(chosen, case_model::FILE_SUFFIX));
}

// Both ways of saving end here. The model and the recovery file are touched only after the write
// has succeeded, so a failure leaves the case modified, under its old path, and still covered by
// recovery.
bool MainWindow::save_to(const QString& path) {
    // Out of memory, the old file stays as it was and the case stays in the window.
    if (const files::Status written = files::guard_memory(
            files::HeavyWork::SaveCase,
            [&] { return case_model::write_case_file(path, model_->data()); });
        !written) {
        ui_kit::show_error(this, QStringLiteral("Không lưu được"),
                          written.reason() +
                              QStringLiteral("\nCông việc vẫn còn nguyên trong cửa sổ."));
        return false;
    }
    // The path is kept in absolute form, so a later save reaches the same file even if the working
    // directory has changed.
    model_->mark_saved(QFileInfo(path).absoluteFilePath());
    // Comes last on purpose: until the case file is written, the recovery file may be the only
    // copy of the changes on disk.
    recovery_->discard();
    return true;
}

bool MainWindow::open() {
    if (!settle_unsaved())
        return false;
    const QString chosen =
        ui_kit::get_open_file_name(this, QStringLiteral("Mở…"), start_folder(model_->path()),
                                  CASE_FILTER + QStringLiteral(";;Mọi tệp (*)"));
    // Cancelling here after choosing to discard loses nothing: the case is still in the window and
    // still modified.
    if (chosen.isEmpty())
        return false;
    return open_file(chosen);
}

bool MainWindow::new_case() {
    if (!settle_unsaved())
        return false;
    // No question is asked at this point; settle_unsaved has already had the user's answer. The
    // recovery file then goes with the case it covered.
    model_->clear();
    recovery_->discard();
    return true;
}

// Does not ask about unsaved changes: open and open_given_file settle them first, and a new caller
// must do the same. The file is read completely before the model is touched, so a file that cannot
// be read leaves the current case and its recovery file as they were.
bool MainWindow::open_file(const QString& path) {
    files::Result<case_model::CaseData> read = case_model::read_case_file(path);
    if (!read) {
        ui_kit::show_error(this, QStringLiteral("Không mở được"), read.reason());
        return false;
    }
    model_->open(std::move(read).value(), QFileInfo(path).absoluteFilePath());
    recovery_->discard();
    return true;
}

// For a path that is already known, with no chooser. It keeps the same rule as open: unsaved work
// is settled first.
bool MainWindow::open_given_file(const QString& path) {
    if (!settle_unsaved())
        return false;
    return open_file(path);
}

namespace {

// Shared by export and print, so both follow the menu's tick in the same way.
report::ConclusionOptions conclusion_options(const QAction* alternatives) {
    report::ConclusionOptions options;
    options.include_alternatives = alternatives->isChecked();
    return options;
}

} // namespace

// The suffix of the chosen name decides the target: "a.ODT" is kept, "a" becomes "a.pdf" and
// "a.doc" becomes "a.doc.pdf". An export is not a save: the case stays modified and its recovery
// file stays in place.
bool MainWindow::export_pdf() {
    const QString base = proposed_path(*model_, QStringLiteral("pdf"));
    const QString chosen = ui_kit::get_save_file_name(
        this, QStringLiteral("Xuất PDF"), base,
        QStringLiteral("Tệp PDF (*.pdf);;Văn bản OpenDocument để sửa tiếp (*.odt)"));
    if (chosen.isEmpty())
        return false;
    // The conclusion as PDF, or as ODT to finish its wording in a word processor.
    const QString target = QFileInfo(chosen).suffix().compare(QLatin1String("odt"),
                                                              Qt::CaseInsensitive) == 0
                               ? chosen
                               : with_suffix(chosen, QStringLiteral("pdf"));
    if (const files::Status written = files::guard_memory(
            files::HeavyWork::Export,
            [&] {
                return report::write_conclusion(
                    target, model_->data(),
                    conclusion_options(command(CaseCommand::ConclusionAlternatives)));
            });
        !written) {
        ui_kit::show_error(this, QStringLiteral("Không xuất được PDF"), written.reason());
        return false;
    }
    return true;
}

void MainWindow::print_sheet() {
    // The dialog works on this printer and writes the user's choices into it, so the printer is
    // declared first, outlives the dialog, and is then handed on to print_to.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(report::CONCLUSION_TITLE);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("In"));
    if (dialog.exec() == QDialog::Accepted)
        print_to(printer);
}

// Two failures are kept apart. When within_memory returns false, this ends without a further
// message; when printing ran but gave no value, the printer message is shown.
bool MainWindow::print_to(QPrinter& printer) {
    bool printed = false;
    if (!ui_kit::within_memory(this, files::HeavyWork::Print, [&] {
            printed = report::print_conclusion(
                          printer, model_->data(),
                          conclusion_options(command(CaseCommand::ConclusionAlternatives)))
                          .has_value();
        }))
        return false;
    if (printed)
        return true;
    ui_kit::show_error(this, QStringLiteral("Không in được"),
                      QStringLiteral("Máy in không nhận trang in."));
    return false;
}

// Returns while the dialog is still open, or null when it could not be built. The dialog deletes
// itself on closing, so a caller must not keep the pointer beyond that.
CaseDetailsDialog* MainWindow::edit_case_details() {
    CaseDetailsDialog* dialog = nullptr;
    if (!ui_kit::within_memory(this, files::HeavyWork::OpenWindow, [&] {
            dialog = new CaseDetailsDialog(model_->details(), this);
        }))
        return nullptr;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The menu may flip the switch while the dialog is open; the dialog shows it.
    connect(model_, &case_model::CaseModel::on_records_changed, dialog,
            &CaseDetailsDialog::show_on_records);
    // The model takes the details only on acceptance; cancelling leaves the case untouched.
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { model_->set_details(dialog->details()); });
    // open() does not wait for the user, unlike exec(), so the connections above have to be in
    // place before it.
    dialog->open();
    return dialog;
}

void MainWindow::sort_descending() {
    model_->sort_descending();
}

// Only adds marks; clear_skip_mark takes them off field by field. The indexes from
// unreadable_fields are positions in model_->texts() and must run in the same order as fields_.
void MainWindow::mark_skipped() {
    for (const int index : unreadable_fields(model_->texts())) {
        QLineEdit* field = fields_[static_cast<std::size_t>(index)];
        field->setProperty(SKIPPED_PROPERTY, true);
        field->setToolTip(SKIPPED_TOOLTIP);
        field->setAccessibleDescription(SKIPPED_TOOLTIP);
        // Must follow setProperty, since the style reads the property as it is polished.
        repolish(field);
    }
    // A negative index clears no field and only brings the summary label up to date, once for all
    // the fields marked above.
    clear_skip_mark(-1);
}

// Takes the mark off one field and refreshes the summary; with a negative index it does only the
// second.
void MainWindow::clear_skip_mark(int index) {
    if (index >= 0) {
        QLineEdit* field = fields_.at(static_cast<std::size_t>(index));
        // An unmarked field returns before anything is changed, so its citation tooltip stays and
        // the fields are not counted for nothing.
        if (!field->property(SKIPPED_PROPERTY).toBool())
            return;
        field->setProperty(SKIPPED_PROPERTY, false);
        field->setAccessibleDescription(QString());
        show_citation(index); // its own tooltip and style again
    }
    // Counted afresh from the fields instead of kept in a counter, so it cannot drift: with three
    // marked and one just cleared, this gives 2.
    const auto marked = std::count_if(fields_.begin(), fields_.end(), [](const QLineEdit* f) {
        return f->property(SKIPPED_PROPERTY).toBool();
    });
    skipped_label_->setText(skipped_summary(static_cast<int>(marked)));
    skipped_label_->setVisible(marked > 0);
}

// Called on each tick of the recovery timer. An unmodified case is skipped because there is
// nothing that recovery would have to bring back.
void MainWindow::write_recovery() {
    if (!model_->is_modified())
        return;
    // A failure here has no one to tell: the next tick tries again.
    static_cast<void>(recovery_->write(model_->data(), model_->path()));
}

namespace {

// Builds the question for one piece of left work. The index counts from 0 and is shown from 1:
// index 1 of 3 reads as the second of three.
QString describe(const case_model::LeftWork& work, std::size_t index, std::size_t count) {
    QString text = count > 1 ? QStringLiteral("Có %1 việc chưa lưu của những lần chương trình "
                                              "đóng đột ngột. Việc thứ %2:\n\n")
                                   .arg(count)
                                   .arg(index + 1)
                             : QStringLiteral("Lần trước chương trình đã đóng đột ngột khi còn "
                                              "việc chưa lưu:\n\n");
    // Each piece is filled in before it is joined to the text, so a "%1" inside a name or path is
    // not taken for a place marker.
    text += QStringLiteral("Vụ việc: %1\n").arg(work.name());
    // Work that was never saved to a case file has no path, and the line is left out.
    if (!work.case_path.isEmpty())
        text += QStringLiteral("Tệp: %1\n").arg(QDir::toNativeSeparators(work.case_path));
    text += QStringLiteral("Thay đổi lần cuối: %1\nSố thương tích: %2\n\n")
                .arg(work.changed.toString(QStringLiteral("HH:mm 'ngày' dd/MM/yyyy")))
                .arg(work.injuries);
    text += QStringLiteral("Khôi phục lại việc này không? \"Để sau\" giữ việc này đến lần mở "
                           "chương trình sau.");
    if (count > 1)
        text += QStringLiteral(" Cửa sổ chỉ nhận một việc: khi đã khôi phục một việc, những việc "
                               "còn lại được giữ đến lần mở sau.");
    return text;
}

} // namespace

// Asks about each piece of left work in turn and stops at the first one restored, as the window
// holds one case. With three pieces, putting off the first and restoring the second means the
// third is not asked about. It replaces the model's case without settle_unsaved, so it belongs
// before the user has begun any work.
bool MainWindow::offer_recovery() {
    const std::vector<case_model::LeftWork> left = recovery_->left_behind();
    bool restored = false;
    for (std::size_t i = 0; i < left.size() && !restored; ++i) {
        const case_model::LeftWork& work = left[i];
        // The answer is the position in this list, so the order of the texts must match the tests
        // for 0 and 1 below. Any other answer keeps the work, and so does saying no to the second
        // question about dropping it.
        const int choice = ui_kit::choose(
            this, QStringLiteral("Khôi phục"), describe(work, i, left.size()),
            {QStringLiteral("Khôi phục"), QStringLiteral("Bỏ đi…"), QStringLiteral("Để sau")});
        if (choice == 0) {
            // The old path comes along, so a later save goes to the case's own file. If the write
            // that follows fails, the old recovery file is kept and the work still has a copy on
            // disk.
            model_->recover(work.data, work.case_path);
            // The work is this copy's now: in its own file before the old one goes.
            if (recovery_->write(model_->data(), model_->path()))
                recovery_->remove_left(work);
            restored = true;
        } else if (choice == 1 &&
                   ui_kit::ask_yes_no(this, QStringLiteral("Bỏ việc chưa lưu"),
                                      QStringLiteral("Bỏ hẳn việc chưa lưu của \"%1\"? Việc đã "
                                                     "bỏ không lấy lại được.")
                                          .arg(work.name()))) {
            recovery_->remove_left(work);
        }
    }
    // What was neither restored nor dropped waits for the next start.
    recovery_->release_left();
    return restored;
}

// For an orderly end of the program, after unsaved work has been settled, because the recovery
// file is dropped even if the case is still modified. The timer stops so that no later tick writes
// the file again.
void MainWindow::end_recovery() {
    recovery_timer_->stop();
    recovery_->discard();
}

} // namespace main_window
