// The main window's case commands: the menu bar, case files, the recovery file, print and
// PDF, the case details, sorting, and the marks of skipped fields.
#include <QAction>
#include <QCheckBox>
#include <QCheckBox>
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
#include "case_model/grid_values.h"
#include "main_window/main_window.h"
#include "main_window/skipped_fields.h"
#include "report/case_sheet.h"
#include "ui_kit/dialogs.h"
#include "ui_kit/screen_fit.h"

namespace main_window {

namespace {

const QString APP_TITLE = QStringLiteral("Cộng Thương Tích");
const QString CASE_FILTER = QStringLiteral("Tệp vụ việc (*.ctt)");
const char* const SKIPPED_PROPERTY = "skipped";

struct CommandDef {
    CaseCommand which;
    const char* text;
    QKeySequence keys;
};

QString with_suffix(QString path, const QString& suffix) {
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    return path;
}

void repolish(QWidget* w) {
    w->style()->unpolish(w);
    w->style()->polish(w);
}

} // namespace

void MainWindow::_build_case_actions() {
    setStyleSheet(styleSheet() + QStringLiteral("#gridField[skipped=\"true\"] { border: 2px solid "
                                                "#dc2626; }"
                                                "#skippedLabel { color: #b91c1c; }"));
    const std::vector<CommandDef> defs{
        {CaseCommand::Moi, "Vụ việc mới", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {CaseCommand::TrenHoSo, "Giám định trên hồ sơ", QKeySequence()},
        {CaseCommand::Mo, "Mở…", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {CaseCommand::Luu, "Lưu", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {CaseCommand::LuuThanh, "Lưu thành…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {CaseCommand::In, "In", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {CaseCommand::XuatPdf, "Xuất PDF", QKeySequence()},
        {CaseCommand::ThongTinVuViec, "Thông tin vụ việc…", QKeySequence()},
        {CaseCommand::SapXepGiamDan, "Sắp xếp giảm dần", QKeySequence()},
        {CaseCommand::Thoat, "Thoát", QKeySequence()},
    };
    _commands.resize(defs.size(), nullptr);
    for (const CommandDef& def : defs) {
        auto* action = new QAction(QString::fromUtf8(def.text), this);
        action->setShortcut(def.keys);
        // Shortcuts work wherever the focus is in the window, a grid field included.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        _commands[static_cast<std::size_t>(def.which)] = action;
    }
    connect(command(CaseCommand::Moi), &QAction::triggered, this, [this] { vu_viec_moi(); });
    connect(command(CaseCommand::Mo), &QAction::triggered, this, [this] { mo(); });
    connect(command(CaseCommand::Luu), &QAction::triggered, this, [this] { luu(); });
    connect(command(CaseCommand::LuuThanh), &QAction::triggered, this, [this] { luu_thanh(); });
    connect(command(CaseCommand::In), &QAction::triggered, this, &MainWindow::in_ket_qua);
    connect(command(CaseCommand::XuatPdf), &QAction::triggered, this, [this] { xuat_pdf(); });
    connect(command(CaseCommand::ThongTinVuViec), &QAction::triggered, this,
            [this] { sua_thong_tin_vu_viec(); });
    connect(command(CaseCommand::SapXepGiamDan), &QAction::triggered, this,
            &MainWindow::sap_xep_giam_dan);
    connect(command(CaseCommand::Thoat), &QAction::triggered, this,
            &MainWindow::thoat_chuong_trinh);
    command(CaseCommand::TrenHoSo)->setCheckable(true);
    command(CaseCommand::TrenHoSo)
        ->setStatusTip(QStringLiteral("Mọi mục của phụ lục vào bảng ở mức thấp nhất của khung tỷ "
                                      "lệ (Điều 2.2)"));
    connect(command(CaseCommand::TrenHoSo), &QAction::toggled, this, &MainWindow::set_tren_ho_so);

    _menu_bar = new QMenuBar(this);
    _menu_bar->setAccessibleName(QStringLiteral("Thanh lệnh"));
    QMenu* file = _menu_bar->addMenu(QStringLiteral("&Tệp"));
    file->addAction(command(CaseCommand::Moi));
    file->addAction(command(CaseCommand::Mo));
    file->addAction(command(CaseCommand::Luu));
    file->addAction(command(CaseCommand::LuuThanh));
    file->addSeparator();
    file->addAction(command(CaseCommand::In));
    file->addAction(command(CaseCommand::XuatPdf));
    file->addSeparator();
    file->addAction(command(CaseCommand::Thoat));
    QMenu* case_menu = _menu_bar->addMenu(QStringLiteral("&Vụ việc"));
    case_menu->addAction(command(CaseCommand::ThongTinVuViec));
    case_menu->addAction(command(CaseCommand::TrenHoSo));
    case_menu->addAction(command(CaseCommand::SapXepGiamDan));
    // An open menu is read by its window title: the title without its mnemonic.
    for (QMenu* menu : {file, case_menu})
        menu->setWindowTitle(menu->title().remove(QLatin1Char('&')));

    // The design's window keeps its size below the menu bar, within the screen.
    ui_kit::fit_to_screen(this, {860, 470 + _menu_bar->sizeHint().height()}, {0, 0});

    _recovery_timer = new QTimer(this);
    _recovery_timer->setInterval(RECOVERY_INTERVAL_MS);
    connect(_recovery_timer, &QTimer::timeout, this, &MainWindow::ghi_ban_khoi_phuc);
    _recovery_timer->start();
    _update_title();
}

int MainWindow::_place_menu_bar() {
    if (_menu_bar == nullptr)
        return 0;
    const int h = _menu_bar->sizeHint().height();
    _menu_bar->setGeometry(0, 0, width(), h);
    return h;
}

QAction* MainWindow::command(CaseCommand which) const {
    return _commands.at(static_cast<std::size_t>(which));
}

case_model::CaseData MainWindow::case_data() const {
    case_model::CaseData current;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        current.fields[static_cast<qsizetype>(i)] = _entries[i]->text();
        current.citations[i] = _citations[i];
    }
    current.details = _details;
    return current;
}

void MainWindow::load_case(const case_model::CaseData& loaded) {
    _loading = true;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        set_entry(static_cast<int>(i), loaded.fields.value(static_cast<qsizetype>(i)),
                  i < loaded.citations.size() ? loaded.citations[i] : std::nullopt);
    _details = loaded.details;
    _loading = false;
    _sync_records();
    _result_label->setText(QStringLiteral("0.00 %"));
}

void MainWindow::set_case_details(const case_model::CaseDetails& details) {
    if (details == _details)
        return;
    _details = details;
    _sync_records();
    _mark_modified();
}

void MainWindow::set_tren_ho_so(bool on) {
    case_model::CaseDetails details = _details;
    details.tren_ho_so = on;
    set_case_details(details);
}

void MainWindow::_sync_records() {
    QAction* action = command(CaseCommand::TrenHoSo);
    if (action->isChecked() != _details.tren_ho_so) {
        const QSignalBlocker quiet(action);
        action->setChecked(_details.tren_ho_so);
    }
    if (CaseDetailsDialog* dialog = _details_dialog.data(); dialog != nullptr) {
        if (QCheckBox* box = dialog->records_box(); box != nullptr)
            box->setChecked(_details.tren_ho_so);
    }
    if (_advanced_win)
        _advanced_win->sync_records();
}

void MainWindow::_field_changed(int index) {
    _clear_skip_mark(index);
    _mark_modified();
}

void MainWindow::_mark_modified() {
    if (_loading || isWindowModified())
        return;
    setWindowModified(true);
}

void MainWindow::_mark_clean() {
    setWindowModified(false);
    _update_title();
}

void MainWindow::_update_title() {
    // Qt shows "*" in place of "[*]" while the window is modified.
    if (_case_path.isEmpty())
        setWindowTitle(APP_TITLE + QStringLiteral("[*]"));
    else
        setWindowTitle(QFileInfo(_case_path).fileName() + QStringLiteral("[*] — ") + APP_TITLE);
}

bool MainWindow::_settle_unsaved() {
    if (!isWindowModified())
        return true;
    switch (ui_kit::ask_save_changes(
        this, QStringLiteral("Lưu thay đổi"),
        QStringLiteral("Vụ việc có thay đổi chưa được lưu. Lưu lại trước khi tiếp tục?"))) {
    case ui_kit::SaveChoice::Save:
        return luu();
    case ui_kit::SaveChoice::Discard:
        return true;
    case ui_kit::SaveChoice::Cancel:
        break;
    }
    return false;
}

namespace {

QString start_folder(const QString& current) {
    if (!current.isEmpty())
        return QFileInfo(current).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

bool MainWindow::luu() {
    if (_case_path.isEmpty())
        return luu_thanh();
    return luu_vao(_case_path);
}

bool MainWindow::luu_thanh() {
    const QString chosen = ui_kit::get_save_file_name(this, QStringLiteral("Lưu thành…"),
                                                     start_folder(_case_path), CASE_FILTER);
    if (chosen.isEmpty())
        return false;
    return luu_vao(with_suffix(chosen, case_model::FILE_SUFFIX));
}

bool MainWindow::luu_vao(const QString& path) {
    if (const std::optional<QString> error = case_model::write_case_file(path, case_data())) {
        ui_kit::show_error(this, QStringLiteral("Không lưu được"),
                          *error + QStringLiteral("\nCông việc vẫn còn nguyên trong cửa sổ."));
        return false;
    }
    _case_path = QFileInfo(path).absoluteFilePath();
    case_model::discard_recovery();
    _mark_clean();
    return true;
}

bool MainWindow::mo() {
    if (!_settle_unsaved())
        return false;
    const QString chosen =
        ui_kit::get_open_file_name(this, QStringLiteral("Mở…"), start_folder(_case_path),
                                  CASE_FILTER + QStringLiteral(";;Mọi tệp (*)"));
    if (chosen.isEmpty())
        return false;
    return mo_tep(chosen);
}

bool MainWindow::vu_viec_moi() {
    if (!_settle_unsaved())
        return false;
    load_case({});
    _case_path.clear();
    case_model::discard_recovery();
    _mark_clean();
    return true;
}

bool MainWindow::mo_tep(const QString& path) {
    const case_model::ReadResult read = case_model::read_case_file(path);
    if (!read.data) {
        ui_kit::show_error(this, QStringLiteral("Không mở được"), read.error);
        return false;
    }
    load_case(*read.data);
    _case_path = QFileInfo(path).absoluteFilePath();
    case_model::discard_recovery();
    _mark_clean();
    return true;
}

namespace {

report::SheetContent sheet_of(const std::vector<double>& values,
                              std::vector<std::optional<annex::Citation>> citations,
                              const case_model::CaseDetails& details) {
    report::SheetContent content;
    content.combination = engine::combine_backward(values);
    content.citations = std::move(citations);
    content.details = details;
    content.date = QDate::currentDate();
    return content;
}

} // namespace

bool MainWindow::xuat_pdf() {
    const QString base = _case_path.isEmpty()
                             ? QDir(start_folder(QString())).filePath(QStringLiteral("ket-qua.pdf"))
                             : QFileInfo(_case_path).path() + QLatin1Char('/') +
                                   QFileInfo(_case_path).completeBaseName() +
                                   QStringLiteral(".pdf");
    const QString chosen = ui_kit::get_save_file_name(this, QStringLiteral("Xuất PDF"), base,
                                                     QStringLiteral("Tệp PDF (*.pdf)"));
    if (chosen.isEmpty())
        return false;
    const report::SheetContent content =
        sheet_of(_lay_day_thuong_tich(), _citations_of_values(), _details);
    if (const files::Status written =
            report::write_sheet_pdf(with_suffix(chosen, QStringLiteral("pdf")), content);
        !written) {
        ui_kit::show_error(this, QStringLiteral("Không xuất được PDF"), written.reason());
        return false;
    }
    return true;
}

void MainWindow::in_ket_qua() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(report::SHEET_HEADING);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("In"));
    if (dialog.exec() == QDialog::Accepted)
        in_vao(printer);
}

bool MainWindow::in_vao(QPrinter& printer) {
    if (report::render_sheet(printer,
                             sheet_of(_lay_day_thuong_tich(), _citations_of_values(), _details)))
        return true;
    ui_kit::show_error(this, QStringLiteral("Không in được"),
                      QStringLiteral("Máy in không nhận trang in."));
    return false;
}

CaseDetailsDialog* MainWindow::sua_thong_tin_vu_viec() {
    auto* dialog = new CaseDetailsDialog(_details, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    _details_dialog = dialog;
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { set_case_details(dialog->details()); });
    dialog->open();
    return dialog;
}

void MainWindow::sap_xep_giam_dan() {
    struct Moved {
        QString text;
        std::optional<annex::Citation> citation;
    };
    QStringList texts;
    for (const QLineEdit* field : _entries)
        texts << field->text();
    const std::vector<case_model::GridEntry> read = case_model::read_grid_entries(texts);
    std::vector<case_model::GridEntry> ordered = read;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const case_model::GridEntry& a, const case_model::GridEntry& b) { return a.value > b.value; });
    std::vector<bool> taken(_entries.size(), false);
    std::vector<Moved> moved;
    for (const case_model::GridEntry& e : ordered) {
        const auto i = static_cast<std::size_t>(e.field);
        moved.push_back({texts[e.field], _citations[i]});
        taken[i] = true;
    }
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (!taken[i] && !texts[static_cast<qsizetype>(i)].trimmed().isEmpty())
            moved.push_back({texts[static_cast<qsizetype>(i)], _citations[i]});
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (i < moved.size())
            set_entry(static_cast<int>(i), moved[i].text, moved[i].citation);
        else
            set_entry(static_cast<int>(i), QString());
    }
}

void MainWindow::_mark_skipped() {
    QStringList texts;
    for (const QLineEdit* field : _entries)
        texts << field->text();
    for (const int index : unreadable_fields(texts)) {
        QLineEdit* field = _entries[static_cast<std::size_t>(index)];
        field->setProperty(SKIPPED_PROPERTY, true);
        field->setToolTip(SKIPPED_TOOLTIP);
        field->setAccessibleDescription(SKIPPED_TOOLTIP);
        repolish(field);
    }
    _clear_skip_mark(-1);
}

void MainWindow::_clear_skip_mark(int index) {
    if (index >= 0) {
        QLineEdit* field = _entries.at(static_cast<std::size_t>(index));
        if (!field->property(SKIPPED_PROPERTY).toBool())
            return;
        field->setProperty(SKIPPED_PROPERTY, false);
        field->setAccessibleDescription(QString());
        _show_citation(index); // its own tooltip and style again
    }
    const auto marked = std::count_if(_entries.begin(), _entries.end(), [](const QLineEdit* f) {
        return f->property(SKIPPED_PROPERTY).toBool();
    });
    _skipped_label->setText(skipped_summary(static_cast<int>(marked)));
    _skipped_label->setVisible(marked > 0);
}

void MainWindow::ghi_ban_khoi_phuc() {
    if (!isWindowModified())
        return;
    // A failure here has no one to tell: the next tick tries again.
    case_model::write_recovery(case_data());
}

bool MainWindow::de_nghi_khoi_phuc() {
    const std::optional<case_model::CaseData> left = case_model::read_recovery();
    if (!left) {
        case_model::discard_recovery();
        return false;
    }
    if (!ui_kit::ask_yes_no(this, QStringLiteral("Khôi phục"),
                           QStringLiteral("Lần trước chương trình đã đóng đột ngột khi còn việc "
                                          "chưa lưu. Khôi phục lại việc đó không?"))) {
        case_model::discard_recovery();
        return false;
    }
    load_case(*left);
    _case_path.clear();
    _update_title();
    setWindowModified(true);
    return true;
}

void MainWindow::_end_recovery() {
    _recovery_timer->stop();
    case_model::discard_recovery();
}

} // namespace main_window
