#pragma once
#include <optional>

#include "platform/storage/PlayerPrefs.h"

// One commit of the save ledger. The queue, the coin balance and the owned items that an event (or a
// server reply) changes are written inside one of these and reach the file together or not at all.
// Writes nest: an inner one is part of the outer one, and only the outermost reaches the file.
//
// When the outermost write ends without a commit (a write failed, or the caller gave up), the store
// is rolled back and the game's copies of the ledger (the queue text the synchroniser keeps, the
// balance, the shop's states) go back to the stored values. The player is told once per run that
// the game could not save.
class LedgerWrite {
public:
    LedgerWrite();
    ~LedgerWrite();
    LedgerWrite(const LedgerWrite&) = delete;
    LedgerWrite& operator=(const LedgerWrite&) = delete;

    // True when committed (or, for an inner write, staged in the outer one).
    [[nodiscard]] bool Commit();
    // A write inside has failed: Commit() will answer false.
    bool failed() const { return group_ ? group_->failed() : !committed_; }

    // Whether this run cannot save: a ledger write has failed, or the preferences could not use their
    // file and live in memory (everything would be gone at exit). The message line says it once.
    static bool saveFailed() { return saveFailed_ || PlayerPrefs::fellBackToMemory(); }
    // Forgets the failure (each test world starts with none).
    static void ResetSaveFailure() { saveFailed_ = false; }

private:
    static void RestoreCopiesFromStore();
    static void ReportFailure();

    std::optional<PlayerPrefs::Group> group_;
    bool done_ = false;
    bool committed_ = false;
    bool outermost_ = false;
    static inline int depth_ = 0;
    static inline bool saveFailed_ = false;
};
