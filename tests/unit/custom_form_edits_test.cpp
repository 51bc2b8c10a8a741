// Saving a custom source's form takes the user's changes over a stored source that another
// place (its board box, an import) changed since the form was shown.
#include <gtest/gtest.h>

#include "monitor/custom_form_edits.h"

namespace yy {
namespace {

CustomSource shown_source() {
    CustomSource source;
    source.name = "今日好价";
    source.url = "https://old.example/feed";
    source.settings.interval = "10";
    source.settings.keywords = "显卡";
    return source;
}

TEST(FormEdits, TheUsersChangesWinAndTheOthersStay) {
    const CustomSource shown = shown_source();
    CustomSource edited = shown;
    edited.settings.keywords = "显卡*内存";
    CustomSource current = shown;
    current.url = "https://new.example/feed";
    current.settings.interval = "45";
    current.settings.popup_alert = true;

    const CustomSource saved = with_form_edits(shown, edited, current);
    EXPECT_EQ(saved.settings.keywords, "显卡*内存");
    EXPECT_EQ(saved.url, "https://new.example/feed");
    EXPECT_EQ(saved.settings.interval, "45");
    EXPECT_TRUE(saved.settings.popup_alert);
    EXPECT_EQ(saved.name, "今日好价");
}

TEST(FormEdits, AFieldChangedInBothPlacesTakesTheForm) {
    const CustomSource shown = shown_source();
    CustomSource edited = shown;
    edited.settings.interval = "30";
    edited.recipe.kind = CustomKind::regex;
    CustomSource current = shown;
    current.settings.interval = "45";

    const CustomSource saved = with_form_edits(shown, edited, current);
    EXPECT_EQ(saved.settings.interval, "30");
    EXPECT_EQ(saved.recipe.kind, CustomKind::regex);
}

}  // namespace
}  // namespace yy
