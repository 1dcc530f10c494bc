#include "step/StepCore.h"

#include "document/CTarvikDoc.h"

StepCore::StepCore(CTarvikDoc& doc, CurrentMove::ListenerId asker) : m_doc(doc), m_asker(asker) {
    followPosition();
}

void StepCore::followPosition() {
    m_buttons.next = true;
    m_buttons.back = true;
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
    // Indexes outside the moves hold none, so a search from a position
    // beyond either end walks on to the nearest real move. NC data's records
    // without a move are skipped; a standard program has no records, and
    // every entry of its path is a move.
    if (k < 0 || k >= count())
        return false;
    const auto i = static_cast<size_t>(k);
    return i >= m_doc.m_moves.size() || m_doc.m_moves[i].type != MOVE_NONE;
}

void StepCore::moveTo(int p, const StepEffect& effect) {
    m_doc.currentMove().set(p, effect.selectLine, m_asker);
}

int StepCore::stepFrom(int p, StepDirection d, StepEffect& effect) const {
    const int n = count();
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
    return p;
}

StepEffect StepCore::drawStep(StepDirection d) {
    StepEffect effect;
    moveTo(stepFrom(m_doc.m_nCurrent, d, effect), effect);
    return effect;
}

StepEffect StepCore::next() {
    StepEffect effect;
    int p = stepFrom(m_doc.m_nCurrent, StepDirection::Forward, effect);
    m_buttons.back = true;
    if (p > count() - 1) {
        m_buttons.next = false;
        p = count() - 1;
    }
    moveTo(p, effect);
    return effect;
}

StepEffect StepCore::back() {
    StepEffect effect;
    int p = stepFrom(m_doc.m_nCurrent, StepDirection::Backward, effect);
    m_buttons.next = true;
    // Record 0 counts as the start: it stays on screen until the next repaint.
    if (p <= 0) {
        m_buttons.back = false;
        p = -1;
    }
    moveTo(p, effect);
    return effect;
}

StepEffect StepCore::tempClear() {
    m_buttons.next = true;
    m_buttons.back = false;
    const StepEffect effect{.repaint = true, .selectLine = -1};
    moveTo(-1, effect);
    return effect;
}

StepEffect StepCore::redrawAll() {
    m_buttons.next = false;
    m_buttons.back = true;
    const StepEffect effect{.repaint = true, .selectLine = -1};
    moveTo(count() - 1, effect);
    return effect;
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
    StepEffect effect;
    const int p = stepFrom(m_doc.m_nCurrent, m_nAutoDirection, effect);
    const bool atLimit = m_nAutoDirection == StepDirection::Forward ? p >= count() - 1 : p <= 0;
    if (atLimit) {
        effect.selectLine = -1;
        effect.runEnded = true;
    }
    moveTo(p, effect);
    if (atLimit)
        endRun();
    return effect;
}

void StepCore::endRun() {
    m_buttons.tempClear = m_buttons.redrawAll = m_buttons.redrawCurrent = true;
    m_buttons.autoStepView = true;
    m_buttons.autoStepStop = false;
    const int p = m_doc.m_nCurrent;
    if (p > count() - 1) {
        m_buttons.next = false;
        m_buttons.back = true;
        moveTo(count() - 1, {});
    } else {
        m_buttons.next = true;
        m_buttons.back = p > 0;
        if (p == 0)
            moveTo(-1, {});
    }
}
