#include "terminal/signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <iterator>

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

// Installs the run's handler unless whoever started us ignores the signal
// (nohup, a background job): then it stays ignored. One call asks and sets;
// the caller blocks the signal meanwhile, so that an ignored one is never
// caught.
bool catchUnlessIgnored(int number) {
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction before {};
    sigaction(number, &action, &before);
    if (before.sa_handler != SIG_IGN) return true;
    sigaction(number, &before, nullptr);
    return false;
}

}  // namespace

void ignoreClosedPipes() {
    install(SIGPIPE, SIG_IGN);
}

SignalWatch::SignalWatch() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int number : endingSignals) sigaddset(&ending, number);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    for (std::size_t at = 0; at < std::size(endingSignals); ++at) {
        if (catchUnlessIgnored(endingSignals[at])) caught_ |= 1U << at;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    install(SIGTSTP, onStop);
    install(SIGCONT, onContinue);
    install(SIGWINCH, onResize);
    ignoreClosedPipes();
    // A read of the terminal from the background fails instead of stopping the run.
    install(SIGTTIN, SIG_IGN);
}

SignalWatch::~SignalWatch() {
    for (std::size_t at = 0; at < std::size(endingSignals); ++at) {
        if ((caught_ & (1U << at)) != 0) restoreDefault(endingSignals[at]);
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
