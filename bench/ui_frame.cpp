// The interface's per-frame costs.
//  - BM_LayOutCachedText: laying out 1,000 glyphs of text whose glyphs are already cached (a long
//    label wrapped in a box). Target on the development machine: under 100 microseconds.
//  - BM_MenuFrame: one frame of a menu-like canvas (a title, a column of twelve labelled buttons, a
//    scroll view of forty labelled rows, a slider and a few panels): its layout, the event system's
//    pass with the mouse moving over it, and the draw list. Target: under 0.5 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/render/UiDrawList.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "UiFrame.h"

namespace {

// Both the warm-up and the timed calls use the same font, text and settings, so the loop repeats
// work whose glyphs the first call has already asked for. Anything costly on first use falls
// outside the measurement.
void BM_LayOutCachedText(benchmark::State& state) {
    Font* font = Font::Get(FontFace::Sans);
    // Without the font there is nothing to lay out. The run is marked as failed with a message,
    // and the return comes before the timing loop is entered.
    if (!font) {
        state.SkipWithError("the sans font is missing");
        return;
    }
    std::string text;
    while (text.size() < 1000) text += "The nun hears every door that creaks in the night. ";
    // Whole sentences of 51 characters are appended until the text reaches 1000: twenty copies
    // make 1020, and this cuts the last 20 characters off.
    text.resize(1000);
    TextLayout::Settings s{24, {900, 2000}, TextAnchor::UpperLeft, true};
    TextLayout warm = TextLayout::Lay(*font, text, s);
    // The result is otherwise unused, so DoNotOptimize keeps the compiler from dropping the call
    // being timed.
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Lay(*font, text, s));
    state.counters["glyphs"] = static_cast<double>(warm.glyphs.size());
    state.counters["lines"] = static_cast<double>(warm.lines.size());
}

// Owns the runtime and keeps raw pointers into it, so engine, events and each rect it builds are
// good only while the Menu lives.
struct Menu {
    std::unique_ptr<Runtime> runtime;
    Engine* engine = nullptr;
    EventSystem* events = nullptr;

    RectTransform* Rect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
        return UiBuild::Place(*engine->scenes().GetActiveScene(), parent, name, anchor, pos, size);
    }
    // Place centres the rect with zero size. Spreading the anchors to the parent's corners
    // afterwards makes that zero mean no difference from the parent, so the words centre over the
    // whole button, row or title.
    void Label(RectTransform* parent, const std::string& words) {
        RectTransform* rt = Rect(parent->gameObject(), "label", {0.5f, 0.5f}, {}, {0, 0});
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        Text* t = rt->gameObject()->AddComponent<Text>();
        t->text = words;
        t->fontSize = 22;
        t->alignment = TextAnchor::MiddleCenter;
    }

    Menu() {
        Log::Reset();
        runtime = std::make_unique<Runtime>();
        // Must be set before the first call to Rect, which reaches the scene through this pointer.
        engine = &runtime->engine();
        Scene& scene = *engine->scenes().GetActiveScene();
        events = scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = scene.CreateGameObject("menu");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);

        RectTransform* title = Rect(canvas, "title", {0.5f, 1}, {0, -60}, {600, 80});
        Label(title, "Cloister");
        // Label returns nothing, so the Text it has just added is found again through the
        // children. The title has only that one.
        title->gameObject()->GetComponentInChildren<Text>()->font = FontFace::Serif;

        RectTransform* column = Rect(canvas, "buttons", {0.25f, 0.5f}, {}, {300, 600});
        auto* layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 8;
        layout->childControlWidth = true;
        // Twelve buttons 42 high with eleven gaps of 8 need 504 + 88 = 592, which fits the
        // column's 600 without stretching.
        layout->childForceExpandHeight = false;
        const char* names[] = {"Play", "Shop", "Settings", "Achievements", "Rankings", "Credits",
                               "Rate", "Remove ads", "Privacy", "Restore purchases", "Sign in", "More games"};
        for (const char* n : names) {
            RectTransform* b = Rect(column->gameObject(), n, {0.5f, 0.5f}, {}, {300, 42});
            b->gameObject()->AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.2f, 0.9f);
            b->gameObject()->AddComponent<Button>();
            Label(b, n);
        }

        RectTransform* view = Rect(canvas, "list", {0.7f, 0.5f}, {}, {420, 500});
        view->gameObject()->AddComponent<Image>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Starts with no height: the fitter takes it from the rows, 40 x 40 = 1600 before any
        // spacing, against a view 500 high. The top pivot makes it grow downwards.
        RectTransform* content = Rect(view->gameObject(), "content", {0.5f, 1}, {}, {420, 0});
        content->pivot = {0.5f, 1};
        scroll->content = content;
        auto* rows = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        rows->childControlWidth = true;
        rows->childForceExpandHeight = false;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 0; i < 40; ++i) {
            RectTransform* row = Rect(content->gameObject(), "row", {0.5f, 0.5f}, {}, {420, 40});
            row->gameObject()->AddComponent<Image>()->color = Color(0.1f, 0.1f, 0.1f, 1);
            row->gameObject()->AddComponent<Button>();
            Label(row, std::to_string(i + 1) + ". Sister Agatha's night watch");
        }

        RectTransform* slider = Rect(canvas, "music", {0.5f, 0}, {0, 60}, {400, 30});
        slider->gameObject()->AddComponent<Image>();
        auto* s = slider->gameObject()->AddComponent<Slider>();
        RectTransform* fill = Rect(slider->gameObject(), "fill", {0, 0}, {}, {0, 0});
        fill->anchorMax = {0.5f, 1};
        fill->gameObject()->AddComponent<Image>();
        s->fillRect = fill;

        // Runs one whole frame here so that the first layout of the new canvas isn't timed.
        engine->Frame(1.0f / 60.0f);
    }
};

// The driver is declared after the menu and so is destroyed first, while the runtime's input it
// was given still exists.
void BM_MenuFrame(benchmark::State& state) {
    Menu menu;
    InputDriver driver(menu.runtime->input());
    InputSystem& input = menu.runtime->input();
    UiFrameCounts counts;
    float x = 300;
    for (auto _ : state) {
        // Moves the pointer on every pass, so no frame sees a still mouse. From 300 it steps by 7
        // up to 902, the first value above 900, then starts again at 300: 87 positions in a cycle.
        x = x > 900 ? 300 : x + 7;
        driver.MoveMouse({x, 400});
        UiFrame(input, *menu.events, menu.engine->scenes(), counts);
    }
    counts.Report(state);
}

}  // namespace

BENCHMARK(BM_LayOutCachedText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
