// The program embeds the annex image and the chapter archive as the native build's
// generators wrote them: a Windows build, which runs the same host generators, must carry
// the same bytes as the Linux build it was made beside.
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(EmbeddedData, SameBytesAsTheReferenceBuild) {
    struct Case {
        const char* resource;
        const char* reference;
    };
    const Case cases[] = {
        {":/annex/annex.bin", KORV_REFERENCE_BUILD "/annex/data/annex.bin"},
        {":/chapters/thongtu22.zip", KORV_REFERENCE_BUILD "/pdf/chapters/thongtu22.zip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        const QByteArray embedded = read_all(QString::fromUtf8(c.resource));
        const QByteArray reference = read_all(QString::fromUtf8(c.reference));
        ASSERT_FALSE(reference.isEmpty()) << c.reference;
        EXPECT_EQ(embedded.size(), reference.size());
        EXPECT_TRUE(embedded == reference);
    }
}

} // namespace
