// The annex held only while someone holds it: a binary of its own, since anything that
// calls Annex::builtin() keeps the data for the rest of the process.
#include "annex/annex_data.h"

#include <gtest/gtest.h>

#include "annex/search.h"

namespace {

// Maps each hit's index back to the item's id, in the order search() returned them. Comparing two
// of these vectors therefore compares ranking as well as content, and the ids stay usable after
// the annex is gone.
std::vector<QString> hit_ids(const annex::Annex& annex, QStringView query) {
    std::vector<QString> ids;
    for (const annex::Hit& hit : annex::search(annex, query))
        ids.push_back(annex.items()[static_cast<std::size_t>(hit.item)].id);
    return ids;
}

TEST(AnnexRelease, HoldersShareOneCopyThatGoesWithTheLastAndIsReadAgainTheSame) {
    std::shared_ptr<const annex::Annex> first = annex::Annex::shared();
    std::shared_ptr<const annex::Annex> second = annex::Annex::shared();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), second.get());

    const std::vector<QString> fracture = hit_ids(*first, u"gãy xương");
    const std::vector<QString> by_code = hit_ids(*first, u"7 III.1.2");
    ASSERT_FALSE(fracture.empty());
    ASSERT_FALSE(by_code.empty());
    std::vector<QString> texts;
    // Copies the contents out, since nothing may refer into the annex once it is released.
    for (const annex::Item& item : first->items())
        texts.push_back(item.id + u'|' + item.text + u'|' + item.rate_text);

    // A weak_ptr watches the data without holding it, so expired() turns true exactly when the
    // last shared_ptr goes.
    const std::weak_ptr<const annex::Annex> watch = first;
    first.reset();
    EXPECT_FALSE(watch.expired()) << "one holder is left";
    second.reset();
    EXPECT_TRUE(watch.expired()) << "the last holder let go, the data must go with it";

    const std::shared_ptr<const annex::Annex> again = annex::Annex::shared();
    // Fatal on a mismatch, because the loop below indexes the new items by the old count.
    ASSERT_EQ(again->items().size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const annex::Item& item = again->items()[i];
        EXPECT_EQ(item.id + u'|' + item.text + u'|' + item.rate_text, texts[i]);
    }
    EXPECT_EQ(hit_ids(*again, u"gãy xương"), fracture);
    EXPECT_EQ(hit_ids(*again, u"7 III.1.2"), by_code);
    EXPECT_NE(again->find(u"7.III.1.2"), nullptr);
}

// Must run after the test above: once builtin() has been called the data stays, and the check
// there that it expires would fail.
TEST(AnnexRelease, BuiltinSharesTheCopyHeldAndKeepsIt) {
    std::shared_ptr<const annex::Annex> held = annex::Annex::shared();
    EXPECT_EQ(&annex::Annex::builtin(), held.get());
    const std::weak_ptr<const annex::Annex> watch = held;
    // This was the test's own last holder, so whatever keeps the data alive now is builtin()
    // itself.
    held.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(annex::Annex::shared().get(), &annex::Annex::builtin());
}

} // namespace
