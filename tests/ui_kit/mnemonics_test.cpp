#include "ui_kit/mnemonics.h"

#include <gtest/gtest.h>

namespace {

TEST(Mnemonics, EachLabelGetsATypeableLetterOfItsOwn) {
    struct Case {
        const char* text;
        const char* taken_before;
        const char* expected;
        const char* taken_after;
    };
    const Case cases[] = {
        {"Họ và tên", "", "&Họ và tên", "H"},
        // The first word's letter is taken: the next word's.
        {"Họ và tên", "H", "Họ &và tên", "HV"},
        // "Đ" and "Ả" need a dead key or a Vietnamese layout: passed over.
        {"Địa chỉ", "", "Địa &chỉ", "C"},
        {"Ảnh", "", "Ả&nh", "N"},
        // Every word-initial letter taken: a letter inside a word.
        {"Tên cơ quan", "TCQ", "Tê&n cơ quan", "TCQN"},
        {"Ngày 2", "N", "Ngày &2", "N2"},
        // A literal ampersand is no mnemonic; one already there is kept.
        {"A && B", "", "&A && B", "A"},
        {"&Lưu", "", "&Lưu", ""},
        // Nothing left: unchanged.
        {"Đã", "DA", "Đã", "DA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString taken = QString::fromUtf8(c.taken_before);
        EXPECT_EQ(ui_kit::with_mnemonic(QString::fromUtf8(c.text), taken),
                  QString::fromUtf8(c.expected));
        EXPECT_EQ(taken, QString::fromUtf8(c.taken_after));
    }
}

} // namespace
