/*
 * Pins the styles that AppStyles hands out to exact palette colours, measures and the theme's font
 * family, so that a change to the palette mapping or to one component's look fails here.
 */
#include "app/theme/app_styles.h"
#include <gtest/gtest.h>
#include "app/theme/app_theme.h"

namespace {

using zarvel::app::AppStyles;
using zarvel::app::AppTheme;

TEST(AppStylesTest, ComponentLooksComeFromThePalette) {
    EXPECT_EQ(AppStyles::primaryButton().fill, AppTheme::gold);
    EXPECT_EQ(AppStyles::primaryButton().text, QColor(Qt::black));
    EXPECT_EQ(AppStyles::primaryButton().padding, QMargins(32, 16, 32, 16));
    EXPECT_EQ(AppStyles::outlinedButton().outline, AppTheme::gold);
    EXPECT_DOUBLE_EQ(AppStyles::outlinedButton().outlineWidth, 1.5);
    EXPECT_EQ(AppStyles::submitButton().height, 52);
    EXPECT_EQ(AppStyles::textField().fill, AppTheme::surfaceRaised);
    EXPECT_EQ(AppStyles::textField().focusedBorder, AppTheme::gold);
    EXPECT_EQ(AppStyles::textField().errorColor, AppTheme::danger);
    EXPECT_EQ(AppStyles::chip().outline, AppTheme::border);
    EXPECT_EQ(AppStyles::card().outline, AppTheme::borderSubtle);
    EXPECT_EQ(AppStyles::card().margins, QMargins(16, 8, 16, 8));
    EXPECT_EQ(AppStyles::titleBar().background, AppTheme::background);
    EXPECT_EQ(AppStyles::messageBar().fill, AppTheme::surface);
    EXPECT_EQ(AppStyles::bottomNavigationBar().selected, AppTheme::gold);
    EXPECT_EQ(AppStyles::bottomNavigationBar().unselected, AppTheme::textMuted);
    // Taking the address of a member inside each style compiles because these accessors return
    // references. If one of them returned its style by value, this list would have to hold copies
    // of the fonts instead.
    for (const QFont* font : {&AppStyles::primaryButton().font, &AppStyles::chip().font,
                              &AppStyles::titleBar().titleFont, &AppStyles::textField().font}) {
        EXPECT_EQ(font->family(), AppTheme::fontFamily);
    }
}

}  // namespace
