// bench_run: start-up and event handling of every lesson against its bare twin, as one table.
//
//   bench_run [--runs N] [--event-runs N] [--moves N] [--count-moves N] [--no-count] [LESSON...]
//
// Start-up: wall time from launch to the end of the process (which ends at the window's first
// expose) and peak resident memory, each the median of N runs, lesson and twin run alternately.
// Events: processor microseconds per mouse move, the median of the event runs, alternately too;
// and the instructions per mouse move, counted once each under valgrind's callgrind, a figure that
// a busy machine does not move.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Handed to posix_spawnp so every child sees this process's environment, including the
// QT_QPA_PLATFORM value that main sets before the first lesson runs.
extern char** environ;

namespace {

// The outcome of one child process: ok only when it exited normally with status 0, ms the wall
// time from just before the spawn to after the reap, mib its peak resident size, and output its
// standard output and error run together.
struct Run {
    bool ok = false;
    double ms = 0;
    double mib = 0;
    std::string output;
};

// Starts args[0] (looked up on PATH) with both output streams sent into one pipe, reads the pipe
// to its end, then reaps the child with its resource usage; a failed pipe gives a Run with ok
// false and no output.
Run launch(const std::vector<std::string>& args)
{
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    timespec start {}, end {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end must close, or the read loop below would never see end of file
    // and would wait forever.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        run.output = args[0] + ": " + std::strerror(spawned);
        return run;
    }
    char buffer[4096];
    // The pipe is drained before waiting: a child that fills the pipe's buffer would otherwise
    // block, and the wait would never return.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        run.output.append(buffer, size_t(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage {};
    // wait4 is retried when a signal interrupts it; its rusage carries the child's peak resident
    // size.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // The end time is taken after the reap, so the wall time covers the child's whole life, exit
    // included.
    clock_gettime(CLOCK_MONOTONIC, &end);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The nanosecond difference may be negative: start {5 s, 900000000 ns} and end {6 s, 100000000
    // ns} give 1000 ms - 800 ms = 200 ms.
    run.ms = double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
    // ru_maxrss is read as kilobytes here, so 204800 becomes 200 MiB.
    run.mib = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// Finds the first line that starts with the key and a space and parses what follows, so
// "us_per_event 12.500000" gives 12.5; none when no line matches, and 0 when the rest is not a
// number.
std::optional<double> reported(const std::string& output, const std::string& key)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + " ", 0) == 0)
            return std::strtod(line.c_str() + key.size() + 1, nullptr);
    return std::nullopt;
}

// Takes a copy so the sort leaves the caller's figures alone; empty gives 0, and an even count
// averages the middle pair: {3, 1, 4, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One line of the table; the event figures stay empty when the lesson has no MouseMove item, the
// instruction figures also when counting is off.
struct Row {
    std::string lesson;
    double startMs = 0, bareStartMs = 0, mib = 0, bareMib = 0;
    std::optional<double> usPerEvent, plainUsPerEvent;
    std::optional<double> instructionsPerEvent, plainInstructionsPerEvent;
};

bool failed(const Run& run, const std::string& what)
{
    if (run.ok)
        return false;
    // The child's merged output follows the message, so its own complaint shows.
    std::fprintf(stderr, "bench_run: %s failed\n%s\n", what.c_str(), run.output.c_str());
    return true;
}

// Defaults for the options of the same names; noCount also carries the reason main finds for not
// counting.
struct Settings {
    int runs = 11;
    int eventRuns = 5;
    int moves = 10000;
    int countMoves = 2000;
    // Why the instructions are not counted; empty when they are.
    std::string noCount;
};

// The instructions one event run executes during its moves (the harness turns callgrind's counting
// on for them alone). None when the run fails or callgrind writes no total.
std::optional<double> instructions(std::vector<std::string> args, const std::string& profile, std::string* why)
{
    // With --instr-atstart=no, callgrind counts nothing until the program under test turns
    // counting on itself.
    args.insert(args.begin(), { "valgrind", "--tool=callgrind", "--instr-atstart=no", "--callgrind-out-file=" + profile });
    const Run run = launch(args);
    std::optional<double> total;
    std::ifstream in(profile);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("totals: ", 0) == 0)
            total = std::strtod(line.c_str() + 8, nullptr);
    // The profile is removed whatever the outcome, because the lesson's and the twin's counts
    // reuse one path.
    std::remove(profile.c_str());
    if (!run.ok || !total) {
        *why = run.output;
        return std::nullopt;
    }
    return total;
}

std::optional<Row> measure(const std::string& lesson, const std::string& program, const std::string& bare,
                           const std::string& description, const Settings& s)
{
    Row row;
    row.lesson = lesson;
    // The describe run writes the description file that every bare run below reads, so it must
    // come first.
    if (failed(launch({ program, "describe", description }), lesson + " describe"))
        return std::nullopt;
    std::vector<double> ms, bareMs, mib, bareMib;
    // Lesson and twin run in turns, so a slowdown of the machine falls on both sides alike.
    for (int i = 0; i < s.runs; ++i) {
        const Run a = launch({ program, "startup" });
        const Run b = launch({ bare, "startup", description });
        if (failed(a, lesson + " startup") || failed(b, lesson + " bare startup"))
            return std::nullopt;
        ms.push_back(a.ms);
        mib.push_back(a.mib);
        bareMs.push_back(b.ms);
        bareMib.push_back(b.mib);
    }
    row.startMs = median(ms);
    row.bareStartMs = median(bareMs);
    row.mib = median(mib);
    row.bareMib = median(bareMib);

    std::vector<double> us, plainUs;
    const std::string moves = std::to_string(s.moves);
    for (int i = 0; i < s.eventRuns; ++i) {
        const Run a = launch({ program, "events", moves });
        if (failed(a, lesson + " events"))
            return std::nullopt;
        const std::optional<double> perEvent = reported(a.output, "us_per_event");
        // The first run already shows whether the lesson reports moves, so the loop stops there
        // and the row keeps no event figures.
        if (!perEvent)
            break; // the lesson has no MouseMove item
        const Run b = launch({ bare, "events", moves, description });
        const std::optional<double> plainPerEvent = reported(b.output, "us_per_event");
        if (failed(b, lesson + " plain events"))
            return std::nullopt;
        us.push_back(*perEvent);
        // A twin that reports no figure counts as 0, which makes the ratio column show "-".
        plainUs.push_back(plainPerEvent.value_or(0));
    }
    if (!us.empty()) {
        row.usPerEvent = median(us);
        row.plainUsPerEvent = median(plainUs);
    }

    // Instructions are counted only when events were measured and counting is allowed.
    if (us.empty() || !s.noCount.empty())
        return row;
    const std::string counted = std::to_string(s.countMoves);
    const std::string profile = description + ".callgrind";
    std::string why;
    const std::optional<double> a = instructions({ program, "events", counted }, profile, &why);
    if (!a) {
        std::fprintf(stderr, "bench_run: %s events under callgrind failed\n%s\n", lesson.c_str(), why.c_str());
        return std::nullopt;
    }
    const std::optional<double> b = instructions({ bare, "events", counted, description }, profile, &why);
    if (!b) {
        std::fprintf(stderr, "bench_run: %s plain events under callgrind failed\n%s\n", lesson.c_str(), why.c_str());
        return std::nullopt;
    }
    // Per move: for example 40000000 instructions over 2000 moves give 20000, printed as 20.0 in
    // the thousands column.
    row.instructionsPerEvent = *a / s.countMoves;
    row.plainInstructionsPerEvent = *b / s.countMoves;
    return row;
}

std::string ratio(double a, double b)
{
    char text[32];
    if (b <= 0)
        return "-";
    std::snprintf(text, sizeof text, "%.2f", a / b);
    return text;
}

// The format must take exactly two doubles; a longer result is cut at 63 characters.
std::string pair(double a, double b, const char* format)
{
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

void printTable(const std::vector<Row>& rows, const Settings& s)
{
    std::printf("start-up: wall time and peak resident memory, median of %d runs each\n", s.runs);
    std::printf("events: processor time per mouse move, median of %d runs of %d moves each\n", s.eventRuns, s.moves);
    if (s.noCount.empty())
        std::printf("instructions: thousands per mouse move under callgrind, one run of %d moves each\n", s.countMoves);
    else
        std::printf("instructions: not counted (%s)\n", s.noCount.c_str());
    std::printf("figures: lesson (bare Qt); ratio = lesson / bare; goal <= 1.20\n\n");
    std::printf("%-16s %-17s %6s  %-15s %6s  %-15s %6s  %-17s %6s\n", "lesson", "start ms", "ratio", "peak MiB", "ratio",
                "us per event", "ratio", "k instr per event", "ratio");
    for (const Row& r : rows) {
        std::string events = "-", eventRatio = "-", counted = "-", countedRatio = "-";
        // Event and instruction figures print "-" where the row has none.
        if (r.usPerEvent) {
            events = pair(*r.usPerEvent, *r.plainUsPerEvent, "%.1f (%.1f)");
            eventRatio = ratio(*r.usPerEvent, *r.plainUsPerEvent);
        }
        if (r.instructionsPerEvent) {
            counted = pair(*r.instructionsPerEvent / 1e3, *r.plainInstructionsPerEvent / 1e3, "%.1f (%.1f)");
            countedRatio = ratio(*r.instructionsPerEvent, *r.plainInstructionsPerEvent);
        }
        std::printf("%-16s %-17s %6s  %-15s %6s  %-15s %6s  %-17s %6s\n", r.lesson.c_str(),
                    pair(r.startMs, r.bareStartMs, "%.1f (%.1f)").c_str(), ratio(r.startMs, r.bareStartMs).c_str(),
                    pair(r.mib, r.bareMib, "%.1f (%.1f)").c_str(), ratio(r.mib, r.bareMib).c_str(), events.c_str(),
                    eventRatio.c_str(), counted.c_str(), countedRatio.c_str());
    }
}

// atoi of a missing value (nullptr becomes "") or of a non-number gives 0 and so exits with status
// 2; "12abc" reads as 12.
int positive(const char* text, const char* option)
{
    const int v = std::atoi(text ? text : "");
    if (v <= 0) {
        std::fprintf(stderr, "bench_run: %s wants a positive count\n", option);
        std::exit(2);
    }
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    Settings s;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that takes a value consumes the next argument, and a missing one is passed as
        // nullptr.
        if (a == "--runs")
            s.runs = positive(i + 1 < argc ? argv[++i] : nullptr, "--runs");
        else if (a == "--event-runs")
            s.eventRuns = positive(i + 1 < argc ? argv[++i] : nullptr, "--event-runs");
        else if (a == "--moves")
            s.moves = positive(i + 1 < argc ? argv[++i] : nullptr, "--moves");
        else if (a == "--count-moves")
            s.countMoves = positive(i + 1 < argc ? argv[++i] : nullptr, "--count-moves");
        else if (a == "--no-count")
            s.noCount = "--no-count";
        else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "usage: %s [--runs N] [--event-runs N] [--moves N] [--count-moves N] [--no-count] [LESSON...]\n",
                         argv[0]);
            return 2;
        } else
            wanted.push_back(a);
    }

    // The programs the build made: "lesson NAME PATH" for each lesson, "bare PATH" for the twin.
    std::ifstream list(BENCH_PROGRAMS);
    std::string bare;
    std::vector<std::pair<std::string, std::string>> lessons;
    // Any first word other than "bare" is read as a lesson line; a lesson line missing its name or
    // path stops the reading.
    for (std::string kind, name, path; list >> kind;) {
        if (kind == "bare")
            list >> bare;
        else if (list >> name >> path)
            lessons.emplace_back(name, path);
    }
    if (bare.empty() || lessons.empty()) {
        std::fprintf(stderr, "bench_run: no programs listed in %s\n", BENCH_PROGRAMS);
        return 2;
    }
    // Every wanted name is checked before anything runs, so a misspelt lesson fails at once rather
    // than after long measurements.
    for (const std::string& w : wanted)
        if (std::none_of(lessons.begin(), lessons.end(), [&](const auto& l) { return l.first == w; })) {
            std::fprintf(stderr, "bench_run: no lesson called %s has been built\n", w.c_str());
            return 2;
        }

    // Callgrind cannot run a program built with the address sanitizer (both claim the same memory).
#if defined(__SANITIZE_ADDRESS__)
    s.noCount = "a sanitized build";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    s.noCount = "a sanitized build";
#endif
#endif
    // A spawn that cannot find valgrind comes back with ok false, so the probe needs no other
    // test.
    if (s.noCount.empty() && !launch({ "valgrind", "--version" }).ok)
        s.noCount = "valgrind is not installed";

    // Both programs draw on the same platform; a display of its own is not needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the six X characters in place, which is why the string's own writable
    // buffer is handed over.
    std::string dirName = std::string(tmp && *tmp ? tmp : "/tmp") + "/vbw-bench-XXXXXX";
    char* dir = dirName.data();
    if (!mkdtemp(dir)) {
        std::perror("bench_run: mkdtemp");
        return 1;
    }
    std::vector<Row> rows;
    bool ok = true;
    for (const auto& [name, path] : lessons) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end())
            continue;
        const std::string description = std::string(dir) + "/" + name + ".json";
        if (std::optional<Row> row = measure(name, path, bare, description, s))
            rows.push_back(*row);
        else
            ok = false;
        // Each description file is removed after its lesson, so the directory is empty by the time
        // rmdir runs.
        std::remove(description.c_str());
    }
    rmdir(dir);
    printTable(rows, s);
    // Successful rows are printed even when another lesson failed, but the exit status then shows
    // the failure.
    return ok ? 0 : 1;
}
