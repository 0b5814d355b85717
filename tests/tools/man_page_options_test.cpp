// The manual page lists the options vorlix-table takes, under the headings its help uses, with
// the values they take spelled the same way.
#include "tests/support/man_page_options.h"
#include "tools/vorlix_table/options.h"

#include <gtest/gtest.h>

namespace vorlix::table {
namespace {

TEST(VorlixTableManPage, ListsEveryOptionOfTheTable) {
    TableOptions options;
    const auto manPage = testing::ManPageOptions(VORLIX_TABLE_MAN_PAGE);
    ASSERT_FALSE(manPage.empty());
    EXPECT_EQ(manPage, testing::CommandLineOptions(TableCommandLine(options)));
}

} // namespace
} // namespace vorlix::table
