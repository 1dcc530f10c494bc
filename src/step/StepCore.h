#pragma once

#include <optional>

class CTarvikDoc;

// Direction of a step: the numbers are the radio index of the auto step dialog.
enum class StepDirection : int { Forward = 0, Backward = 1 };

// Enabled state of the step dialog's buttons; the defaults are the state the
// dialog's controls are created with.
struct StepButtons {
    bool tempClear = true;
    bool redrawAll = true;
    bool next = true;
    bool back = true;
    bool redrawCurrent = true;
    bool autoStepView = true;
    bool autoStepStop = false;

    bool operator==(const StepButtons&) const = default;
};

// What one press or timer tick asks of the view and of the G-code list window.
struct StepEffect {
    int move = -1;                 // move to draw (what the document counts), -1 none
    bool erase = false;            // draw it with XOR (erasing it) instead of copy
    bool repaint = false;          // redraw the whole view from the document's state
    std::optional<int> selectLine; // line to mark, naming no line clears; empty leaves it
    bool runEnded = false;         // the automatic run stopped by itself
};

// The step dialog's logic apart from its widgets: moves the document's current
// position over its moves (the records of NC data, the executed path of
// standard G-code), decides what to draw or erase and which buttons
// are usable. The position lives in the document, so it outlasts the dialog;
// records are read only at indexes 0..n-1 whatever the position holds.
// User-interface thread only.
class StepCore {
public:
    // Computes the step buttons from the document's position, as the dialog
    // does when it opens.
    explicit StepCore(CTarvikDoc& doc);

    const StepButtons& buttons() const { return m_buttons; }
    // Next and Back computed again from the document's position after it
    // was set from elsewhere (the list window), as when the dialog opens.
    void followPosition();

    // One step: the next move forward (copy), or the last drawn move backward (XOR).
    StepEffect drawStep(StepDirection d);

    StepEffect next();
    StepEffect back();
    StepEffect tempClear();
    StepEffect redrawAll();
    StepEffect redrawCurrent();

    // True when a run in direction d has nowhere further to go.
    bool limitReached(StepDirection d) const;
    // Starts an automatic run with its first step; empty (nothing changed)
    // when the limit is already reached.
    std::optional<StepEffect> startRun(StepDirection d);
    // One timer tick of the run; ends the run at the limit.
    StepEffect tick();
    void endRun();

private:
    int count() const;
    bool isMove(int k) const;

    CTarvikDoc& m_doc;
    StepButtons m_buttons;
    StepDirection m_nAutoDirection = StepDirection::Forward;
};
