// Words on a surface in the world: the text's letters go into the label's own picture, placed in its box as
// the alignment says, shrunk to fit with best fit, broken into grain with chalk, and drawn again only when
// what it shows changed; the quad that shows the picture covers the box.
#include "platform/render/TextLabel.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestWorld.h"

namespace {

class TextLabelTest : public TestWorld {
protected:
    // Builds a label whose box of 1.0 by 0.1 metres at 400 pixels per metre gives a picture of 400
    // by 40 pixels, with letters of 0.06 * 400 = 24 pixels. Refresh draws it at once, so a test
    // can read the ink without running a frame; one that changes a field afterwards must call
    // Refresh or Step before it looks.
    TextLabel* Label(const std::string& text, TextAnchor alignment = TextAnchor::MiddleCenter) {
        auto* label = Make("label")->AddComponent<TextLabel>();
        label->text = text;
        label->width = 1.0f;
        label->height = 0.1f;
        label->fontSize = 0.06f;
        label->alignment = alignment;
        label->pixelsPerMetre = 400;
        label->Refresh();
        return label;
    }
    struct Ink {
        int covered = 0;               // pixels with some ink
        float amount = 0;              // all of it, in fully covered pixels
        // Starts beyond any column on either side, so the first inked pixel sets both ends; with
        // no ink, right stays -1.
        int left = 1 << 30, right = -1;  // the ink's extent across, pixels
        unsigned version = 0;
        int width = 0, height = 0;
    };
    // Measures the ink by the alpha of the label's picture. The threshold, from 0 to 255, decides
    // which pixels count towards covered and the extent, while amount sums the alpha of all of
    // them whatever the threshold. Without a picture the result is an empty Ink, so covered is 0.
    static Ink InkOf(const TextLabel& label, int threshold = 32) {
        Ink ink;
        auto picture = TextureLibrary::Find(label.pictureName());
        if (!picture) return ink;
        ink.version = picture->version;
        ink.width = picture->width;
        ink.height = picture->height;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                // Four bytes a pixel, alpha last: in a picture 400 wide, the pixel at x 2, y 1 has
                // its alpha at (400 + 2) * 4 + 3 = 1611.
                ink.amount += picture->rgba[(static_cast<size_t>(y) * picture->width + x) * 4 + 3] / 255.0f;
                if (picture->rgba[(static_cast<size_t>(y) * picture->width + x) * 4 + 3] > threshold) {
                    ++ink.covered;
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                }
            }
        return ink;
    }
};

}  // namespace

TEST_F(TextLabelTest, TheTextIsInkInItsOwnPictureWhereTheAlignmentPutsIt) {
    struct Case {
        TextAnchor alignment;
        // For the centred case 0.2 to 0.45 of 400 pixels lets the ink start between columns 80 and
        // 180; the ranges are loose so that they don't hang on exact glyph widths.
        float leftFrom, leftTo;  // where the ink starts, as a share of the width
    };
    const Case cases[] = {
        {TextAnchor::MiddleLeft, 0.0f, 0.05f},
        {TextAnchor::MiddleCenter, 0.2f, 0.45f},
        {TextAnchor::MiddleRight, 0.4f, 0.9f},
    };
    for (const Case& c : cases) {
        TextLabel* label = Label("Tolbrand", c.alignment);
        const Ink ink = InkOf(*label);
        ASSERT_EQ(ink.width, 400);
        ASSERT_EQ(ink.height, 40);
        EXPECT_GT(ink.covered, 200) << static_cast<int>(c.alignment);
        EXPECT_GE(ink.left, static_cast<int>(c.leftFrom * ink.width)) << static_cast<int>(c.alignment);
        EXPECT_LE(ink.left, static_cast<int>(c.leftTo * ink.width)) << static_cast<int>(c.alignment);
        EXPECT_LT(ink.right, ink.width);
    }
    EXPECT_EQ(InkOf(*Label("")).covered, 0) << "no text, no ink";
}

TEST_F(TextLabelTest, ItsQuadCoversTheBoxJustOffTheSurfaceTowardsItsFront) {
    TextLabel* label = Label("code");
    label->width = 0.3f;
    label->height = 0.12f;
    label->Refresh();
    ASSERT_NE(label->quad(), nullptr);
    const Transform& quad = label->quad()->transform();
    // As a child of the label the quad moves with it, and its local scale is the box's size in
    // metres.
    EXPECT_EQ(quad.parent(), &label->transform());
    EXPECT_NEAR(quad.localScale.x, 0.3f, 1e-6f);
    EXPECT_NEAR(quad.localScale.y, 0.12f, 1e-6f);
    EXPECT_LT(quad.localPosition.z, 0.0f) << "in front of the surface it is written on";
    EXPECT_EQ(label->quad()->material()->mainTexture, label->pictureName());
    // Hidden with its object, and with its component.
    label->SetEnabled(false);
    EXPECT_FALSE(label->quad()->enabled());
    label->SetEnabled(true);
    EXPECT_TRUE(label->quad()->enabled());
}

TEST_F(TextLabelTest, BestFitShrinksALongLineIntoItsBoxAndAShortOneKeepsItsSize) {
    TextLabel* shortLine = Label("Ana");
    shortLine->bestFit = true;
    shortLine->minFontSize = 0.02f;
    shortLine->Refresh();
    // Best fit only shrinks: a line that already fits keeps the asked 0.06, within a small
    // tolerance.
    EXPECT_NEAR(shortLine->resolvedFontSize(), 0.06f, 0.003f);

    TextLabel* longLine = Label("Bartholomew Fitzgerald-Whittingham must stay in school.", TextAnchor::MiddleLeft);
    // With wrapping off the sentence stays on one line, so it has to overflow the box instead of
    // breaking into several lines.
    longLine->wrap = false;
    longLine->Refresh();
    const Ink unfitted = InkOf(*longLine);
    // Columns past the picture can't be counted, so running off shows as ink up to the edge: at
    // least column 388 of 400.
    EXPECT_GE(unfitted.right, unfitted.width * 0.97) << "without best fit it runs to the box's edge and off it";
    longLine->bestFit = true;
    longLine->minFontSize = 0.02f;
    longLine->Refresh();
    EXPECT_LT(longLine->resolvedFontSize(), 0.05f);
    EXPECT_GE(longLine->resolvedFontSize(), 0.02f);
    const Ink fitted = InkOf(*longLine);
    EXPECT_LT(fitted.right, unfitted.width * 0.99) << "fitted, it ends inside";
    EXPECT_LT(fitted.covered, unfitted.covered) << "in smaller letters";
}

TEST_F(TextLabelTest, ChalkBreaksTheStrokesUpButKeepsMostOfThemWithAFaintDustAbout) {
    TextLabel* ink = Label("must stay in school");
    TextLabel* chalk = Label("must stay in school");
    chalk->chalk = 0.75f;
    chalk->Refresh();
    // The high threshold counts only strong ink, so gaps and thinned strokes lower the number; the
    // low one of 8 further down also picks up faint dust, which raises it.
    const int clean = InkOf(*ink, 160).covered, grainy = InkOf(*chalk, 160).covered;
    EXPECT_LT(grainy, clean * 0.95) << "gaps in the strokes";
    EXPECT_GT(InkOf(*chalk).amount, InkOf(*ink).amount * 0.45f) << "still legible";
    EXPECT_GT(InkOf(*chalk, 8).covered, InkOf(*ink, 8).covered) << "its dust lies about the strokes";
}

TEST_F(TextLabelTest, ItIsDrawnAgainOnlyWhenWhatItShowsChanges) {
    TextLabel* label = Label("1");
    // Label has already drawn once, so this is the version of a finished picture; three idle
    // frames must not change it.
    const unsigned first = InkOf(*label).version;
    Step(3);
    EXPECT_EQ(InkOf(*label).version, first) << "nothing changed";
    // Assigning the text draws nothing by itself; the change is picked up during the next Step,
    // without a call to Refresh.
    label->text = "12";
    Step();
    EXPECT_NE(InkOf(*label).version, first) << "drawn again at the end of the frame";
    EXPECT_GT(InkOf(*label).covered, 0);
}

TEST_F(TextLabelTest, ItsPictureLookedAtLateShowsItsLastDrawingNotWhatItWasToldSince) {
    TextLabel* told = Label("1");
    told->text = "12345678";
    told->chalk = 0.5f;
    told->Refresh();
    // Leaves the fields ahead of the picture: a picture made from the current fields when it is
    // looked up would show this text instead of the one last refreshed.
    told->text = "x";  // told, not drawn yet
    TextLabel* drawn = Label("12345678");
    drawn->chalk = 0.5f;
    drawn->Refresh();
    auto late = TextureLibrary::Find(told->pictureName()), direct = TextureLibrary::Find(drawn->pictureName());
    ASSERT_NE(late, nullptr);
    ASSERT_NE(direct, nullptr);
    EXPECT_GT(InkOf(*told).covered, 0);
    // Equal byte for byte, so the chalk's grain must come out the same for two labels with the
    // same text and settings, and the earlier drawing of "1" must leave no trace.
    EXPECT_EQ(late->rgba, direct->rgba);
}

TEST_F(TextLabelTest, ALabelGoneLetsItsPictureGo) {
    struct Case {
        const char* name;
        // The two ways a label can go: the component alone, with its object left in the scene, or
        // the whole object with it.
        void (*remove)(TextLabel* label);
    } cases[] = {
        {"the label taken off its object", [](TextLabel* label) { Object::Destroy(label); }},
        {"its object destroyed", [](TextLabel* label) { GameObject::Destroy(label->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLabel* label = Label("12");
        // Copied while the label exists, since it can't be asked for the name once it is
        // destroyed.
        const std::string picture = label->pictureName();
        Step();
        ASSERT_TRUE(TextureLibrary::Holds(picture));
        c.remove(label);
        Step();
        EXPECT_FALSE(TextureLibrary::Holds(picture));
    }
}
