#pragma once
// What the five calculator cards compute and write, apart from their widgets: each
// calc_frameN reads the card's field texts in order and returns the result text, or
// throws the failure (FormulaError or NumberReadError, both std::runtime_error).

#include <QString>

namespace formulas {

// Fixed point with six decimals, rounded half to even on the double's exact value, no
// exponent; NaN is "nan" whatever its sign bit, infinity "inf".
QString format_fixed6(double value);

QString calc_frame1(const QString& a, const QString& b);
QString calc_frame2(const QString& a, const QString& b);
QString calc_frame3(const QString& a, const QString& b);
QString calc_frame4(const QString& a, const QString& b, const QString& c, const QString& d,
                    const QString& alpha, const QString& gamma);
QString calc_frame5(const QString& w1, const QString& w2, const QString& L);

// Titles, subtitles, initial result texts and prompts after "Xóa", by card.
struct CardTexts {
    const char* title;
    const char* subtitle;
    const char* initial;
    const char* prompt;
};

inline constexpr CardTexts CARD1_TEXTS = {
    "CHU VI ELIP", "Ramanujan cải tiến: a = bán trục nhỏ, b = bán trục lớn",
    "Nhập a,b rồi bấm TÍNH\nP ≈ π(a+b) · [1 + 3h/(10 + √(4−3h))]\nh = ((a−b)²)/((a+b)²)",
    "Nhập a,b rồi bấm TÍNH"};
inline constexpr CardTexts CARD2_TEXTS = {"DIỆN TÍCH ELIP", "Công thức S = πab, lấy π ≈ 3.14",
                                          "Nhập a,b rồi bấm TÍNH\nTheo công thức: S = πab",
                                          "Nhập a,b rồi bấm TÍNH"};
inline constexpr CardTexts CARD3_TEXTS = {"CẠNH HUYỀN PITAGO", "Tính c = √(a² + b²)",
                                          "Nhập a,b rồi bấm TÍNH\nTheo công thức: c = √(a² + b²)",
                                          "Nhập a,b rồi bấm TÍNH"};
inline constexpr CardTexts CARD4_TEXTS = {
    "DIỆN TÍCH TỨ GIÁC", "Bretschneider: nhập 4 cạnh và 2 góc đối α, γ",
    "S = √((s−a)(s−b)(s−c)(s−d) − abcd·cos²((α+γ)/2))", "Nhập a,b,c,d và α,γ rồi bấm TÍNH"};
inline constexpr CardTexts CARD5_TEXTS = {
    "DIỆN TÍCH TỨ GIÁC TƯƠNG ĐỐI", "W1: rộng đầu trên, W2: rộng đầu dưới, L: chiều dài",
    "Nhập W1, W2, L rồi bấm TÍNH\nS ≈ ((W1 + W2)/2) × L", "Nhập W1, W2, L rồi bấm TÍNH"};

} // namespace formulas
