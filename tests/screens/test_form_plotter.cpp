/*
 * Draws six points twice, through a FormPlotter on one form and by direct calls on the other, and
 * requires the two surfaces to match pixel for pixel. Both forms get the same scale first, so a
 * difference can come from the plotter alone.
 */
#include "screens/plot/form_plotter.h"

#include <gtest/gtest.h>

namespace {

// Overlapping points in alternating colours and widths: gathering must keep their order, or a later point
// would be covered by an earlier one.
TEST(FormPlotter, DrawsWhatItGatheredInOrderAcrossColoursAndWidths) {
    struct Step {
        int width;
        float x;
        float y;
        rt::Color color;
    };
    const Step steps[] = {{2, 10.0f, 10.0f, 0x0000FF}, {2, 10.2f, 10.0f, 0x00FF00},
                          {2, 10.4f, 10.0f, 0x00FF00}, {3, 10.4f, 10.2f, 0xFF0000},
                          {3, 40.0f, 40.0f, 0xFF0000}, {1, 40.0f, 40.0f, 0x0000FF}};
    rt::Form direct({"Test", 4500, 3000, false});
    rt::Form gathered({"Test", 4500, 3000, false});
    for (rt::Form* form : {&direct, &gathered}) {
        form->SetScaleWidth(100.0f);
        form->SetScaleHeight(100.0f);
    }
    {
        // The block destroys the plotter before the surfaces are compared.
        screens::FormPlotter plotter(gathered);
        for (const Step& s : steps) {
            if (s.width != gathered.DrawWidth())
                plotter.SetDrawWidth(s.width);
            plotter.PSet(s.x, s.y, s.color);
        }
    }
    for (const Step& s : steps) {
        direct.SetDrawWidth(s.width);
        direct.PSet(s.x, s.y, s.color);
    }
    // Two null images would compare equal.
    ASSERT_FALSE(direct.surfaceImage().isNull());
    EXPECT_EQ(gathered.surfaceImage(), direct.surfaceImage());
}

} // namespace
