#pragma once
// What the region engine needs of the plan screen: a canvas to draw elements on (in ordinary
// and in exclusive-or mode, on the plan picture and every open view window) and the prompt line
// of the heading bar with its 指示終了 button. The plan screen implements both; tests use the
// recording ones below, which keep every call in order.

#include "plan_geometry/kyokailine.h"
#include "plan_geometry/elements.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace plan_geometry {

// A Windows colour value, written &HBBGGRR.
using Colour = std::uint32_t;
constexpr Colour kBlack = 0x000000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kCyan = 0xFFFF00;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kMagenta = 0xFF00FF;

// What a drawn element is drawn as: a cross marker, a line, an arc (or circle).
enum DrawKind : int { kDrawCross = 1, kDrawLine = 2, kDrawArc = 3 };

// The kind an element is drawn as: a line for R = 0, an arc for R > 0.
inline int drawKindOf(const KyokaiLine& e) { return e.R > 0 ? kDrawArc : kDrawLine; }

class PlanCanvas {
public:
    virtual ~PlanCanvas() = default;
    // Draws e in the picture's current mode (copy pen in normal use) in the colour and line
    // style (0 solid) given. An arc with a sweep of 360 is the full circle.
    virtual void Yoso_Draw(int kind, const KyokaiLine& e, Colour colour, int drawStyle) = 0;
    // Draws e in exclusive-or mode: drawing the same figure twice removes it. Kind 2 a segment,
    // kind 3 an arc (a full circle for start 0 and sweep 360).
    virtual void Rubber_Draw(int kind, const KyokaiLine& e, Colour colour) = 0;
};

class PlanPromptLine {
public:
    virtual ~PlanPromptLine() = default;
    // Makes `text` the command message and shows it on the status line.
    virtual void setCmdMsg(const QString& text) = 0;
    // Shows the 指示終了 button in the quarter of the plan opposite the click.
    virtual void SijiEndCom_Place(Point click) = 0;
};

// A canvas that keeps every call.
class RecordingCanvas : public PlanCanvas {
public:
    struct Call {
        bool rubber = false;
        int kind = 0;
        KyokaiLine e;
        Colour colour = 0;
        int drawStyle = 0;
    };
    std::vector<Call> calls;

    // Records the drawn element (要素).
    void Yoso_Draw(int kind, const KyokaiLine& e, Colour colour, int drawStyle) override
    {
        calls.push_back({false, kind, e, colour, drawStyle});
    }
    void Rubber_Draw(int kind, const KyokaiLine& e, Colour colour) override
    {
        calls.push_back({true, kind, e, colour, 0});
    }
};

// A prompt line that keeps every message and every placing of the 指示終了 button.
class RecordingPrompt : public PlanPromptLine {
public:
    std::vector<QString> messages;
    std::vector<Point> endButtonPlaces;

    void setCmdMsg(const QString& text) override { messages.push_back(text); }
    // Records where the end button of a pick (指示) was placed.
    void SijiEndCom_Place(Point click) override { endButtonPlaces.push_back(click); }
};

}  // namespace plan_geometry
