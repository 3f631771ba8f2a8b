#include "main_window/main_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

#include "annex/annex_data.h"
#include "engine/backward_addition.h"
#include "main_window/field_guard.h"
#include "main_window/grid_navigation.h"
#include "case_model/grid_values.h"
#include "main_window/step_detail_window.h"
#include "ui_kit/accessibility.h"
#include "ui_kit/dialogs.h"
#include "imaging/fonts.h"
#include "files/resource_paths.h"
#include "ui_kit/screen_fit.h"
#include "ui_kit/settings.h"
#include "ui_kit/window_icon.h"

namespace main_window {

namespace {

constexpr const char* WINDOW_BG = "#EEEEEE";
constexpr const char* HEADING_FG = "#333";
constexpr const char* RESULT_BG = "#ffe0b2";
constexpr const char* RESULT_FG = "#d84315";
constexpr const char* FOOTER_FG = "gray";
constexpr const char* ROW_PROPERTY = "grid_row";
constexpr const char* COL_PROPERTY = "grid_col";

struct ButtonDef {
    const char* object_name;
    const char* text;
    const char* background;
};

constexpr std::array<ButtonDef, 6> BUTTONS{{
    {"btnTinhTong", "Tính Tổng", "#FF0000"},
    {"btnXoaHet", "Xoá Hết", "#008000"},
    {"btnChiTiet", "Chi Tiết", "#7c3aed"},
    {"btnNangCao", "Nâng Cao", "#2563eb"},
    {"btnThongTu22", "Thông Tư 22", "#0ea5e9"},
    {"btnTraCuu", "Tra Cứu", "#0d9488"},
}};

QString window_style_sheet() {
    QString sheet =
        QStringLiteral("#mainWindow { background: %1; }"
                       "#panel { background: white; border: 2px ridge #a0a0a0; }"
                       // Every colour is named: a dark desktop palette must not show through.
                       // The id rules below name #panel too, to outrank this one.
                       "#panel QLabel { background: white; color: black; }"
                       "#panel #heading, #panel #hint { color: %2; }"
                       "#gridField { background: white; color: black; border: 1px solid black; }"
                       "#gridField:focus { border: 1px solid #2563eb; }"
                       "#gridField[cited=\"true\"] { background: #e0f2fe; }"
                       "#panel #resultLabel { background: %3; color: %4; border: 2px solid black;"
                       " padding: 5px 15px; }"
                       "#footerLabel { color: %5; background: transparent; }"
                       "#mainWindow > QMenuBar { background: %1; color: black; }"
                       "#mainWindow > QMenuBar::item { background: transparent; color: black; }"
                       "#mainWindow > QMenuBar::item:selected { background: #d6d6d6; }")
            .arg(QLatin1String(WINDOW_BG), QLatin1String(HEADING_FG), QLatin1String(RESULT_BG),
                 QLatin1String(RESULT_FG), QLatin1String(FOOTER_FG));
    // White text in every state; the hover and pressed shades only darken the colour, so
    // the text stays readable. The keyboard's focus is a dotted frame inside the padding.
    for (const ButtonDef& b : BUTTONS) {
        const QColor bg(QLatin1String(b.background));
        sheet +=
            QStringLiteral("#%1 { background: %2; color: white; border: none; padding: 5px 13px; }"
                           "#%1:hover { background: %3; color: white; }"
                           "#%1:pressed { background: %4; color: white; }"
                           "#%1:focus { border: 1px dotted white; padding: 4px 12px;"
                           " outline: none; }")
                .arg(QLatin1String(b.object_name), bg.name(), bg.darker(112).name(),
                     bg.darker(130).name());
    }
    return sheet;
}

QLabel* make_label(const QString& text, int point_size, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setFont(imaging::ui_font(point_size, true));
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent) {
    ui_kit::expose_as_frame(this);
    ui_kit::apply_window_icon(this);
    setObjectName(QStringLiteral("mainWindow"));
    setAttribute(Qt::WA_StyledBackground);
    // Quitting destroys the window; main ends the event loop when it is gone.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cộng Thương Tích"));
    ui_kit::fit_to_screen(this, {860, 470}, {0, 0});
    setStyleSheet(window_style_sheet());

    _panel = new QFrame(this);
    _panel->setObjectName(QStringLiteral("panel"));
    _panel->setFixedSize(PANEL_W, PANEL_H);

    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    column->addSpacing(10);
    column->addWidget(make_label(QStringLiteral("KORVESSA"), 16, _panel, "heading"));
    column->addSpacing(2);
    column->addWidget(
        make_label(QStringLiteral("Nhập Tỷ Lệ Các Thương Tích (%)"), 16, _panel, "heading"));
    column->addWidget(
        make_label(QStringLiteral("Chú ý: dùng dấu . cho số thập phân"), 12, _panel, "hint"));
    column->addSpacing(2 + 10);

    auto* grid_holder = new QWidget(_panel);
    _build_grid(grid_holder);
    column->addWidget(grid_holder, 0, Qt::AlignHCenter);
    column->addSpacing(10 + 10);

    auto* result_row = new QHBoxLayout;
    result_row->setSpacing(5);
    result_row->addWidget(make_label(QStringLiteral(" KẾT QUẢ: "), 16, _panel, "resultCaption"));
    _result_label = make_label(QStringLiteral("0.00 %"), 16, _panel, "resultLabel");
    result_row->addWidget(_result_label);
    _skipped_label = make_label(QString(), 11, _panel, "skippedLabel");
    _skipped_label->hide();
    result_row->addWidget(_skipped_label);
    column->addLayout(result_row);
    column->setAlignment(result_row, Qt::AlignHCenter);
    column->addSpacing(10 + 10);

    auto* button_row = new QHBoxLayout;
    button_row->setSpacing(12);
    button_row->setContentsMargins(6, 0, 6, 0);
    for (const ButtonDef& def : BUTTONS) {
        auto* b = new QPushButton(QString::fromUtf8(def.text), _panel);
        b->setObjectName(QLatin1String(def.object_name));
        b->setFont(imaging::ui_font(12, true));
        b->setFlat(true);
        // Tab reaches them; a click leaves the focus in the grid, so typing goes on there.
        b->setFocusPolicy(Qt::TabFocus);
        button_row->addWidget(b);
        _buttons.push_back(b);
    }
    column->addLayout(button_row);
    column->setAlignment(button_row, Qt::AlignHCenter);
    column->addSpacing(10);
    column->addStretch(1);

    connect(button(MainButton::TinhTong), &QPushButton::clicked, this, &MainWindow::tinh_cong_lui);
    connect(button(MainButton::XoaHet), &QPushButton::clicked, this, &MainWindow::xoa_tat_ca);
    connect(button(MainButton::ChiTiet), &QPushButton::clicked, this,
            [this] { hien_thi_chi_tiet(); });
    connect(button(MainButton::NangCao), &QPushButton::clicked, this,
            &MainWindow::mo_tinh_nang_cao);
    connect(button(MainButton::ThongTu22), &QPushButton::clicked, this,
            &MainWindow::mo_thong_tu_22);
    connect(button(MainButton::TraCuu), &QPushButton::clicked, this, &MainWindow::mo_tra_cuu);

    // Footer on the window itself, outside the panel, kept at the corners by _place_children.
    _owner_label = new QLabel(ui_kit::OWNER_NOTICE, this);
    _version_label = new QLabel(QLatin1String(APP_VERSION_TEXT), this);
    for (QLabel* label : {_owner_label, _version_label}) {
        label->setObjectName(QStringLiteral("footerLabel"));
        label->setFont(imaging::ui_font(9));
        label->adjustSize();
    }
    _build_case_actions();
    _place_children();
}

void MainWindow::_build_grid(QWidget* holder) {
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    // One pixel on each side of every field.
    grid->setSpacing(2);
    const QFont font = imaging::ui_font(16, true);
    // Five characters wide: five zeros plus the 1-px border and the line edit's own margins.
    const int width =
        QFontMetrics(font).horizontalAdvance(QStringLiteral("00000")) + 2 * 1 + 2 * 2 + 4;
    for (int r = 0; r < GRID_ROWS; ++r) {
        for (int c = 0; c < GRID_COLS; ++c) {
            auto* field = new QLineEdit(holder);
            field->setObjectName(QStringLiteral("gridField"));
            field->setFont(font);
            field->setAlignment(Qt::AlignCenter);
            field->setFixedWidth(width);
            field->setProperty(ROW_PROPERTY, r);
            field->setProperty(COL_PROPERTY, c);
            field->setAccessibleName(QStringLiteral("Thương tích %1").arg(r * GRID_COLS + c + 1));
            guard_field_length(field);
            field->installEventFilter(this);
            // Only the user's own edits drop a citation; set_entry and the arrows do not.
            const int index = static_cast<int>(_entries.size());
            connect(field, &QLineEdit::textEdited, this, [this, index] {
                if (_citations[static_cast<std::size_t>(index)]) {
                    _citations[static_cast<std::size_t>(index)].reset();
                    _show_citation(index);
                }
            });
            connect(field, &QLineEdit::textChanged, this, [this, index] { _field_changed(index); });
            grid->addWidget(field, r, c);
            _entries.push_back(field);
            _entry_map[{r, c}] = field;
        }
    }
    _citations.resize(_entries.size());
}

const std::optional<annex::Citation>& MainWindow::citation_at(int index) const {
    return _citations.at(static_cast<std::size_t>(index));
}

void MainWindow::set_entry(int index, const QString& text,
                           const std::optional<annex::Citation>& citation) {
    const bool cited_changed = _citations.at(static_cast<std::size_t>(index)) != citation;
    _entries.at(static_cast<std::size_t>(index))->setText(text);
    _citations.at(static_cast<std::size_t>(index)) = citation;
    _show_citation(index);
    if (cited_changed)
        _mark_modified();
}

int MainWindow::add_cited_value(const QString& text, const annex::Citation& citation) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->text().trimmed().isEmpty()) {
            set_entry(static_cast<int>(i), text, citation);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MainWindow::_show_citation(int index) {
    QLineEdit* field = _entries.at(static_cast<std::size_t>(index));
    const std::optional<annex::Citation>& citation = _citations[static_cast<std::size_t>(index)];
    field->setProperty("cited", citation.has_value());
    field->setToolTip(citation ? annex::citation_full(*citation) : QString());
    // The property selects a style rule; a repolish makes the change show.
    field->style()->unpolish(field);
    field->style()->polish(field);
}

std::vector<std::optional<annex::Citation>> MainWindow::_citations_of_values() const {
    QStringList texts;
    for (const QLineEdit* field : _entries)
        texts << field->text();
    std::vector<std::optional<annex::Citation>> cited;
    for (const case_model::GridEntry& entry : case_model::read_grid_entries(texts))
        cited.push_back(_citations[static_cast<std::size_t>(entry.field)]);
    return cited;
}

QLineEdit* MainWindow::entry_at(int row, int col) const {
    const auto it = _entry_map.find({row, col});
    return it == _entry_map.end() ? nullptr : it->second;
}

QPushButton* MainWindow::button(MainButton which) const {
    return _buttons.at(static_cast<std::size_t>(which));
}

QWidget* MainWindow::panel() const {
    return _panel;
}

std::vector<double> MainWindow::_lay_day_thuong_tich() const {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(_entries.size()));
    for (const QLineEdit* field : _entries)
        texts << field->text();
    return case_model::read_grid_values(texts);
}

void MainWindow::tinh_cong_lui() {
    const std::vector<double> values = _lay_day_thuong_tich();
    const engine::Decimal total = engine::backward_total(values);
    _result_label->setText(QString::fromStdString(total.text()) + QStringLiteral(" %"));
    _mark_skipped();
}

void MainWindow::xoa_tat_ca() {
    for (std::size_t i = 0; i < _entries.size(); ++i)
        set_entry(static_cast<int>(i), QString());
    _result_label->setText(QStringLiteral("0.00 %"));
}

StepDetailWindow* MainWindow::hien_thi_chi_tiet() {
    const std::vector<double> values = _lay_day_thuong_tich();
    const engine::Combination combination = engine::combine_backward(values);
    auto* window =
        new StepDetailWindow(this, combination, _citations_of_values(), _details.tren_ho_so);
    window->show();
    return window;
}

namespace {

void bring_back(QWidget* window) {
    // Only the minimised flag goes: a maximised window comes back maximised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    if (window->isHidden())
        window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void MainWindow::mo_tinh_nang_cao() {
    if (_advanced_win) {
        bring_back(_advanced_win);
        return;
    }
    _advanced_win = new formulas::AdvancedWindow(this);
    _advanced_win->set_add_to_grid([this](const QString& text, const annex::Citation& citation) {
        return add_cited_value(text, citation);
    });
    _advanced_win->set_on_records([this] { return tren_ho_so(); });
    _advanced_win->show();
}

void MainWindow::mo_thong_tu_22() {
    if (_tt22_win) {
        bring_back(_tt22_win);
        return;
    }
    // nullptr when the viewer could not be built; it has told the user why.
    _tt22_win = viewer::TT22Window::create(this);
    if (_tt22_win) {
        _tt22_win->set_lookup_opener([this] { mo_tra_cuu(); });
        _tt22_win->show();
    }
}

void MainWindow::mo_tra_cuu() {
    if (_lookup_win) {
        bring_back(_lookup_win);
        return;
    }
    lookup::LookupActions actions;
    actions.add_to_grid = [this](const QString& text, const annex::Citation& citation) {
        return add_cited_value(text, citation);
    };
    actions.show_in_circular = [this](int chapter, int page, const QString& text,
                                      const QString& code) {
        xem_trong_thong_tu(chapter, page, text, code);
    };
    actions.on_records = [this] { return tren_ho_so(); };
    _lookup_win = new lookup::LookupWindow(this, annex::Annex::builtin(), std::move(actions));
    // Activated, so that a button pressed by keyboard hands the typing on to the search.
    bring_back(_lookup_win);
}

void MainWindow::xem_trong_thong_tu(int chapter, int page, const QString& text,
                                    const QString& code) {
    mo_thong_tu_22();
    if (_tt22_win)
        _tt22_win->show_passage(chapter, page, text, code);
}

bool MainWindow::_confirm_quit() {
    if (isWindowModified())
        return _settle_unsaved();
    return ui_kit::ask_yes_no(this, QStringLiteral("Thoát"),
                             QStringLiteral("Bạn có chắc muốn thoát chương trình không?"));
}

void MainWindow::thoat_chuong_trinh() {
    if (!_confirm_quit())
        return;
    _quit_confirmed = true;
    close();
}

void MainWindow::_destroy_secondary_windows() {
    delete _advanced_win.data();
    delete _tt22_win.data();
    delete _lookup_win.data();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!_quit_confirmed) {
        if (!_confirm_quit()) {
            event->ignore();
            return;
        }
        _quit_confirmed = true;
    }
    _destroy_secondary_windows();
    _end_recovery();
    event->accept();
}

bool MainWindow::_move_focus(QLineEdit* field, int dr, int dc) {
    // A widget without a place counts as (0, 0).
    const int row = field != nullptr ? field->property(ROW_PROPERTY).toInt() : 0;
    const int col = field != nullptr ? field->property(COL_PROPERTY).toInt() : 0;
    if (const auto target = move_target(row, col, dr, dc)) {
        if (QLineEdit* next = entry_at(target->first, target->second)) {
            next->setFocus(Qt::OtherFocusReason);
            next->selectAll();
        }
    }
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (field != nullptr) {
            switch (key->key()) {
            // Consumed here so the line edit never moves its cursor on an arrow key.
            case Qt::Key_Left:
                return _move_focus(field, 0, -1);
            case Qt::Key_Right:
                return _move_focus(field, 0, +1);
            case Qt::Key_Up:
                return _move_focus(field, -1, 0);
            case Qt::Key_Down:
                return _move_focus(field, +1, 0);
            case Qt::Key_Escape:
                thoat_chuong_trinh();
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        thoat_chuong_trinh();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::_place_children() {
    const int top = _place_menu_bar();
    _panel->move((width() - PANEL_W) / 2, top + (height() - top - PANEL_H) / 2);
    _owner_label->move(10, height() - 5 - _owner_label->height());
    _version_label->move(width() - 10 - _version_label->width(),
                         height() - 5 - _version_label->height());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _place_children();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_shown_once) {
        _shown_once = true;
        QLineEdit* first = _entries.front();
        first->setFocus(Qt::OtherFocusReason);
        first->selectAll();
    }
}

} // namespace main_window
