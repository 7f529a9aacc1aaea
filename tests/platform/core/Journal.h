#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

// What the engine called, in order, as "who:Callback" lines. The engine outlives a test's locals (the
// test world tears it down after the test body), so writers check that the journal still exists.
struct Journal : std::vector<std::string> {
    using std::vector<std::string>::vector;
    Journal(const Journal& o) : std::vector<std::string>(o) {}
    Journal& operator=(const Journal& o) {
        std::vector<std::string>::operator=(o);
        return *this;
    }
    ~Journal() { *open = false; }
    std::shared_ptr<bool> open = std::make_shared<bool>(true);
};

// Writes to a journal for as long as it exists.
class JournalPen {
public:
    explicit JournalPen(Journal* j) : journal_(j), open_(j->open) {}
    void Write(const std::string& line) const {
        if (*open_) journal_->push_back(line);
    }

private:
    Journal* journal_;
    std::shared_ptr<bool> open_;
};

// A behaviour that writes every lifecycle call it receives to a journal.
class Recorder : public Behaviour {
public:
    Recorder(Journal* journal, std::string who) : pen_(journal), who_(std::move(who)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { pen_.Write(who_ + ":" + what); }

private:
    JournalPen pen_;
    std::string who_;
};

// A behaviour that overrides nothing: it only hosts routines and timers.
class Host : public Behaviour {};
