#include "terminal/signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>

namespace tally {

namespace {

std::atomic<int> pendingSignal{0};
std::atomic<Attention*> attentionFlag{nullptr};
std::atomic<bool> redrawRequested{false};
std::atomic<bool> resized{false};
// What a handler reaches must be static: the handlers are plain functions.
std::atomic<StopListener*> stopListener{nullptr};

// Every catchable signal whose default action ends the process: the run
// cleans up and ends with 128 + n instead of leaving its files behind.
constexpr int endingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2,
                                 SIGALRM, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ};

void raiseAttention() {
    if (Attention* attention = attentionFlag.load()) attention->store(true);
}

void onEndingSignal(int number) {
    int expected = 0;
    pendingSignal.compare_exchange_strong(expected, number);
    raiseAttention();
}

void install(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocked read returns and the run notices
    sigaction(number, &action, nullptr);
}

void onResize(int) {
    resized.store(true);
    raiseAttention();
}

void onContinue(int) {
    int savedErrno = errno;
    if (StopListener* listener = stopListener.load()) listener->afterContinue();
    redrawRequested.store(true);
    raiseAttention();
    errno = savedErrno;
}

void onStop(int) {
    int savedErrno = errno;
    if (StopListener* listener = stopListener.load()) listener->beforeStop();
    install(SIGTSTP, SIG_DFL);
    sigset_t stopOnly;
    sigemptyset(&stopOnly);
    sigaddset(&stopOnly, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stopOnly, nullptr);
    raise(SIGTSTP);
    // Continued: the SIGCONT handler has taken the terminal back already.
    install(SIGTSTP, onStop);
    errno = savedErrno;
}

void restoreDefault(int number) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

bool isIgnored(int number) {
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    return current.sa_handler == SIG_IGN;
}

}  // namespace

void ignoreClosedPipes() {
    install(SIGPIPE, SIG_IGN);
}

SignalWatch::SignalWatch() {
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    for (int number : endingSignals) {
        if (!isIgnored(number)) install(number, onEndingSignal);
    }
    install(SIGTSTP, onStop);
    install(SIGCONT, onContinue);
    install(SIGWINCH, onResize);
    ignoreClosedPipes();
    // A read of the terminal from the background fails instead of stopping the run.
    install(SIGTTIN, SIG_IGN);
}

SignalWatch::~SignalWatch() {
    for (int number : endingSignals) {
        if (!isIgnored(number)) restoreDefault(number);
    }
    restoreDefault(SIGTSTP);
    restoreDefault(SIGCONT);
    restoreDefault(SIGWINCH);
    restoreDefault(SIGPIPE);
    restoreDefault(SIGTTIN);
    stopListener.store(nullptr);
}

void SignalWatch::setStopListener(StopListener* listener) {
    stopListener.store(listener);
}

int SignalWatch::take() {
    return pendingSignal.exchange(0);
}

void SignalWatch::setAttention(Attention* attention) {
    attentionFlag.store(attention);
}

Redraw SignalWatch::takeRedraw() {
    bool continued = redrawRequested.exchange(false);
    if (resized.exchange(false)) return Redraw::Resized;
    return continued ? Redraw::Whole : Redraw::None;
}

}  // namespace tally
