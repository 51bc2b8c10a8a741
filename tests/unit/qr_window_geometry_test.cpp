#include "qr/qr_window_geometry.h"

#include <gtest/gtest.h>

namespace yy::qr {
namespace {

TEST(QrWindowGeometry, CentredOverTheMainWindowFractionsDropped) {
    EXPECT_EQ(centred_over({100, 50, 925, 631}, 300, 431), (ScreenPoint{412, 150}));
    EXPECT_EQ(centred_over({100, 50, 925, 631}, 300, 372), (ScreenPoint{412, 179}));
    // A main window smaller than the QR window: the QR window sticks out on both sides.
    EXPECT_EQ(centred_over({0, 0, 201, 100}, 300, 431), (ScreenPoint{-49, -165}));
}

TEST(QrWindowGeometry, TipPoints) {
    // 300 / 5.5 = 54.5 and 431 / 2 - 5 = 210.5: fractions dropped.
    EXPECT_EQ(tool_tip_point({412, 150, 300, 431}), (ScreenPoint{412 + 54, 150 + 210}));
    // 300 / 2.7 = 111.1 and 372 / 2 - 5 = 181.
    EXPECT_EQ(copy_tip_point({412, 179, 300, 372}), (ScreenPoint{412 + 111, 179 + 181}));
}

}  // namespace
}  // namespace yy::qr
