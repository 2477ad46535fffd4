#pragma once
// A storm: thousands of random actions a person can take in a lesson's window, then the proof
// that the lesson still answers (its Reset gives back the state of a fresh Form1 after Reset).
// Seeded and reproducible: STORM_SEED replays a run, STORM_ACTIONS changes its length,
// STORM_ACTION_TIMEOUT_MS the time one action may work before the run counts as hung, and
// STORM_VERBOSE=1 prints every action as it ends.
#include "lessonform.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace storm {

using FormFactory = std::function<std::unique_ptr<lesson::LessonForm>()>;

struct Options {
    uint64_t seed = 0;
    int actions = 10000;
    int actionTimeoutMs = 1000;
    bool verbose = false;
    // What a person does to a fresh Form1, beyond the common disturbance, to learn what the
    // lesson's Reset keeps: "click NAME", "drop TEXT" (from another program onto the form).
    QStringList disturbance;
};
Options optionsFromEnvironment();

// What a person sees of the form, by control name: its place, whether it is enabled, and the
// caption, text and value its widget shows. A control out of sight (parked below the window, or
// outside its container) is only marked so.
using ControlState = std::map<QString, QString>;
using Snapshot = std::map<QString, ControlState>;
Snapshot snapshot(lesson::LessonForm& form);
// Changes everything a person can change on the form, as a person would (through the run-time's
// properties, so that the lesson's handlers run): another option button on in every group, then
// every text to a marker, every check box to grayed, every scroll bar to another end.
void disturb(lesson::LessonForm& form);
// "Name.field" of what the lesson's Reset leaves as the person set it: the fields in which `form`,
// disturbed before its Reset, differs from `undisturbed`. The selection of an option group counts
// for the whole group.
QStringList leftByReset(lesson::LessonForm& form, const Snapshot& undisturbed);
// Drops those fields from a snapshot.
void forget(Snapshot& state, const QStringList& fields);
// The differences, one line each; empty when equal.
QStringList differences(const Snapshot& expected, const Snapshot& actual);

// Runs the storm on a form made by `make`; returns the process exit code (0: survived).
int run(const QString& lesson, const FormFactory& make, const Options& options);

// The whole program of one lesson's storm test.
int main(int argc, char** argv, const QString& lesson, const FormFactory& make, const QStringList& disturbance = {});

} // namespace storm
