/*
 * Checks how a path is matched against one route pattern, and how a table picks among several
 * routes. The match rules are rows of data that go through a single parameterised body, so another
 * rule needs just another row. The table test adds what one pattern cannot show: the order of
 * routes and the routes that sit inside a shell.
 */
#include <gtest/gtest.h>

#include "toolkit/routing/route_pattern.h"
#include "toolkit/routing/route_table.h"

#include "qt_printing.h"

namespace {

// One row: `params` is compared when `matches` is true, so rows that expect no match leave it
// empty.
struct MatchCase {
    const char* pattern;
    const char* path;
    bool matches;
    QMap<QString, QString> params;
};

class RoutePatternMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(RoutePatternMatch, MatchesAndCapturesParameters) {
    const MatchCase& c = GetParam();
    const auto match =
        tk::RoutePattern(QString::fromUtf8(c.pattern)).match(QString::fromUtf8(c.path));
    ASSERT_EQ(match.has_value(), c.matches) << c.pattern << " ~ " << c.path;
    // The assertion above has already settled that a missing match was expected, and there is
    // nothing more to compare.
    if (!match) return;
    EXPECT_EQ(match->params, c.params);
    EXPECT_EQ(match->pattern, QString::fromUtf8(c.pattern));
    // The location is the path as it was given, neither decoded nor cut: for "/station/42?tab=1"
    // the id is "42", but the location keeps "?tab=1".
    EXPECT_EQ(match->location, QString::fromUtf8(c.path));
}

// A parameter takes exactly one segment, and not an empty one: "/station/" leaves nothing for the
// id, and "/station/42/" has a segment too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutePatternMatch,
    testing::Values(MatchCase{"/station/:id", "/station/42", true, {{"id", "42"}}},
                    MatchCase{"/station/:id", "/station", false, {}},
                    MatchCase{"/station/:id", "/station/", false, {}},
                    MatchCase{"/station/:id", "/station/42/", false, {}},
                    MatchCase{"/station/:id", "/station/42/x", false, {}},
                    MatchCase{"/station/:id", "/station//42", false, {}},
                    MatchCase{"/station/:id", "station/42", false, {}},
                    MatchCase{"/station/:id", "/Station/42", false, {}},
                    MatchCase{"/a/:x/b/:y", "/a/1/b/2", true, {{"x", "1"}, {"y", "2"}}},
                    MatchCase{"/faq", "/faq", true, {}}, MatchCase{"/faq", "/faq/", false, {}},
                    MatchCase{"/faq", "/faqs", false, {}},
                    // Decoded once: "%2541" stays "%41".
                    MatchCase{"/news/:id", "/news/%D8%AE%D8%A8%D8%B1", true, {{"id", "خبر"}}},
                    MatchCase{"/news/:id", "/news/a%20b", true, {{"id", "a b"}}},
                    MatchCase{"/news/:id", "/news/%2541", true, {{"id", "%41"}}},
                    // An encoded separator never reaches a parameter.
                    MatchCase{"/news/:id", "/news/a%2Fb", false, {}},
                    MatchCase{"/news/:id", "/news/..%2f..", false, {}},
                    // Queries and fragments are not parameters.
                    MatchCase{"/station/:id", "/station/42?tab=1", true, {{"id", "42"}}},
                    MatchCase{"/station/:id", "/station/42#top", true, {{"id", "42"}}},
                    MatchCase{"/station/:id", "/station?id=42", false, {}},
                    MatchCase{"/", "/", true, {}}, MatchCase{"/", "", false, {}}));

TEST(RouteTable, FirstMatchInOrderIncludingShellRoutes) {
    tk::RouteTable table;
    table.route("/news", nullptr);
    table.add(tk::shell(nullptr, {tk::route("/home/:tab", nullptr)}));
    table.route("/news/:id", nullptr);
    table.route("/home/special", nullptr);  // shadowed by the shell's pattern

    EXPECT_EQ(table.patterns(), (QStringList{"/news", "/home/:tab", "/news/:id", "/home/special"}));
    const auto inShell = table.resolve("/home/special");
    ASSERT_TRUE(inShell);
    // This index counts shells, not patterns: the shell's route is second in the pattern list, yet
    // its shell is number 0. A route outside a shell gives -1, as below.
    EXPECT_EQ(inShell->shell, 0);
    EXPECT_EQ(inShell->match.param("tab"), "special");
    // "/news" comes first but does not match a mere prefix, so the search goes on to "/news/:id".
    const auto top = table.resolve("/news/7");
    ASSERT_TRUE(top);
    EXPECT_EQ(top->shell, -1);
    EXPECT_EQ(top->match.pattern, "/news/:id");
    EXPECT_FALSE(table.resolve("/nowhere"));
}

}  // namespace
