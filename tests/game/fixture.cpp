/*
 * Implements the GameTest helpers that touch process-wide state. They wait on socket workers left
 * by a previous test, give sound slots fake recorded handles, count recorded plays and read back
 * draw records.
 */
#include "tests/game/fixture.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "net/net.h"

namespace {

// A stand-in sound handle: the framework and the recorder only store and compare it.
class FakeSound : public Object {};

}  // namespace

// Walks the async event sources. For each socket it sleeps 1 ms at a time while the read or write
// queue still runs, with one 30-second deadline shared by all queues. Non-socket sources are
// skipped.
void GameTest::finish_network_work() {
    c_Stack3* sources = bb_asyncevent__sources;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; sources && i < sources->p_Length2(); ++i) {
        auto* socket = dynamic_cast<c_Socket*>(sources->p_Get(i));
        if (!socket) continue;
        for (c_AsyncQueue* queue : {socket->m_readQueue, socket->m_writeQueue})
            while (queue && queue->IsRunning() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void GameTest::give_sounds() {
    bb_tova_TOVA_GameNum = 533;
    for (int slot = 1; slot < kSoundSlots; ++slot) {
        std::string n = std::to_string(slot);
        // Slots up to 69 are zero-padded to three digits under 533/sfx, e.g. slot 7 gives
        // 533/sfx/007 and slot 42 gives 533/sfx/042. From slot 70 the path is under common, e.g.
        // common/075.
        std::string path = slot <= 9 ? "533/sfx/00" + n : slot <= 69 ? "533/sfx/0" + n : "common/0" + n;
        c_Sound* sound = reinterpret_cast<c_Sound*>(static_cast<Object*>(new FakeSound()));
        rec.sounds[path + ".wav"] = sound;
        rec.names[sound] = "sfx" + n;
        // The handle and its name are registered in the recorder before the slot is loaded.
        bb_tova_LoadSFX(slot, -1);
    }
    // Dropping the loads' records means played counts only later plays.
    rec.calls.clear();
}

int GameTest::played(int slot) const {
    // The trailing space keeps slot 1 from also matching sfx10 to sfx19.
    std::string prefix = "PlaySound sfx" + std::to_string(slot) + " ";
    return static_cast<int>(std::count_if(rec.calls.begin(), rec.calls.end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

std::vector<std::array<float, 3>> GameTest::images(int slot) {
    std::vector<std::array<float, 3>> out;
    // Only records 0..Sprtup-1 are scanned; the three operands after kRecordOperands give x, y and
    // frame.
    for (int k = 0; k < bb_tova_Sprtup; ++k)
        if (record(k, kRecordCommand) == kCmdImage && record(k, kRecordSlot) == slot)
            out.push_back({record(k, kRecordOperands), record(k, kRecordOperands + 1),
                           record(k, kRecordOperands + 2)});
    return out;
}
