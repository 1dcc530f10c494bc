#include "step/StepCore.h"

#include "document/CTarvikDoc.h"

StepCore::StepCore(CTarvikDoc& doc) : m_doc(doc) {
    const int p = m_doc.m_nCurrent;
    if (p >= count() - 1) {
        m_buttons.next = false;
        m_buttons.back = true;
    }
    // Runs after the test above, so a one-record program opens at the start.
    if (p <= 0) {
        m_buttons.next = true;
        m_buttons.back = false;
    }
}

int StepCore::count() const {
    return m_doc.moveCount();
}

bool StepCore::isMove(int k) const {
    // Indexes outside the records hold no move, so a search from a position
    // beyond either end walks on to the nearest real move. Every entry of a
    // standard program's path is a move.
    if (k < 0 || k >= count())
        return false;
    return m_doc.m_dialect != Dialect::NcData ||
           m_doc.m_moves[static_cast<size_t>(k)].type != MOVE_NONE;
}

StepEffect StepCore::drawStep(StepDirection d) {
    int& p = m_doc.m_nCurrent;
    const int n = count();
    StepEffect effect;
    if (d == StepDirection::Forward) {
        ++p;
        while (p <= n - 1 && !isMove(p))
            ++p;
        if (isMove(p))
            effect.move = p;
    } else {
        // The last drawn record; on a line without a move there is nothing to erase.
        if (isMove(p))
            effect.move = p;
        --p;
        while (p >= 0 && !isMove(p))
            --p;
        effect.erase = true;
    }
    effect.selectLine = m_doc.lineOfMove(p);
    return effect;
}

StepEffect StepCore::next() {
    StepEffect effect = drawStep(StepDirection::Forward);
    m_buttons.back = true;
    if (m_doc.m_nCurrent > count() - 1) {
        m_buttons.next = false;
        m_doc.m_nCurrent = count() - 1;
    }
    return effect;
}

StepEffect StepCore::back() {
    StepEffect effect = drawStep(StepDirection::Backward);
    m_buttons.next = true;
    // Record 0 counts as the start: it stays on screen until the next repaint.
    if (m_doc.m_nCurrent <= 0) {
        m_buttons.back = false;
        m_doc.m_nCurrent = -1;
    }
    return effect;
}

StepEffect StepCore::tempClear() {
    m_buttons.next = true;
    m_buttons.back = false;
    m_doc.m_nCurrent = -1;
    return {.repaint = true, .selectLine = -1};
}

StepEffect StepCore::redrawAll() {
    m_buttons.next = false;
    m_buttons.back = true;
    m_doc.m_nCurrent = count() - 1;
    return {.repaint = true, .selectLine = -1};
}

StepEffect StepCore::redrawCurrent() {
    return {.repaint = true, .selectLine = std::nullopt};
}

bool StepCore::limitReached(StepDirection d) const {
    const int p = m_doc.m_nCurrent;
    return d == StepDirection::Forward ? p >= count() - 1 : p <= 0;
}

std::optional<StepEffect> StepCore::startRun(StepDirection d) {
    if (limitReached(d))
        return std::nullopt;
    m_buttons = StepButtons{.tempClear = false,
                            .redrawAll = false,
                            .next = false,
                            .back = false,
                            .redrawCurrent = false,
                            .autoStepView = false,
                            .autoStepStop = true};
    m_nAutoDirection = d;
    // No limit test after the first step: the first tick steps once more.
    return drawStep(d);
}

StepEffect StepCore::tick() {
    StepEffect effect = drawStep(m_nAutoDirection);
    if (limitReached(m_nAutoDirection)) {
        endRun();
        effect.selectLine = -1;
        effect.runEnded = true;
    }
    return effect;
}

void StepCore::endRun() {
    m_buttons.tempClear = m_buttons.redrawAll = m_buttons.redrawCurrent = true;
    m_buttons.autoStepView = true;
    m_buttons.autoStepStop = false;
    int& p = m_doc.m_nCurrent;
    if (p > count() - 1) {
        m_buttons.next = false;
        m_buttons.back = true;
        p = count() - 1;
    } else {
        m_buttons.next = true;
        m_buttons.back = p > 0;
        if (p <= 0)
            p = -1;
    }
}
