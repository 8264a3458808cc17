// Connections from Qt to the program's work. Every slot that runs program
// code (a menu item, a tool-bar key, a tree click, a dialog button, an edit's
// change, a timer) is connected with ConnectEntry, or deferred with
// EntryLater, so it runs through RunEntry: what it throws is shown in the
// failure shape, the pointer is put back, and nothing escapes into Qt's event
// loop, where an exception is undefined behaviour.
//
// The rule for src/**/ui: a connect() whose slot reaches the program's code
// (its logic, the pool, settings, messages, a host's or seam's hook) goes
// through ConnectEntry, and QTimer::singleShot with such work through
// EntryLater. What stays a plain connect() runs no code of ours that can
// fail:
//   - a signal to a Qt slot: clicked to QDialog::accept/reject/close,
//     finished to QObject::deleteLater;
//   - a lambda that only works the widgets with Qt calls: enable a button,
//     show a frame, select a box's text, hold a text box to its length, keep
//     a spin box and its edit box in step;
//   - a lambda that only re-emits the widget's own signal (the page's
//     "edited"), whose receiver is connected here;
//   - a Cancel or Close that sets the hourglass and closes the dialog: the
//     hourglass is meant to outlast the slot, and RunEntry would put the
//     pointer back before the caller's work after the dialog.
// Event filters, close events and the like are no connections: they call
// RunEntry themselves. A window whose failures carry its own sentence passes
// it as the caption; the others show "An unexpected error has occurred.".
#pragma once

#include <QObject>
#include <QTimer>
#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "model/EventEntry.h"

namespace zb {

namespace entry_detail {

// A slot that runs the work through RunEntry and hands it the signal's
// arguments. The constraint lets Qt find how many of the signal's arguments
// the work takes, as it does for a plain lambda.
template <class Work>
auto Guarded(Messages& messages, std::string_view caption, Work work) {
    // The caption is kept as a copy: the connection outlives the caller's text.
    return [&messages, caption = std::string(caption), work = std::move(work)]<class... Args>(const Args&... args) -> void
        requires std::invocable<const Work&, const Args&...>
    {
        RunEntry(messages, caption, [&] { work(args...); });
    };
}

}  // namespace entry_detail

// connect(sender, signal, context, work) with the work run through RunEntry.
template <class Sender, class Signal, class Work>
QMetaObject::Connection ConnectEntry(const Sender* sender, Signal signal, const QObject* context, Messages& messages,
                                     Work work) {
    return QObject::connect(sender, signal, context,
                            entry_detail::Guarded(messages, kUnexpectedFailureText, std::move(work)));
}

// The same, with the window's own caption above the failure.
template <class Sender, class Signal, class Work>
QMetaObject::Connection ConnectEntry(const Sender* sender, Signal signal, const QObject* context, Messages& messages,
                                     std::string_view caption, Work work) {
    return QObject::connect(sender, signal, context, entry_detail::Guarded(messages, caption, std::move(work)));
}

// QTimer::singleShot(msec, context, work) with the work run through RunEntry.
template <class Work>
void EntryLater(int msec, const QObject* context, Messages& messages, Work work) {
    QTimer::singleShot(msec, context, entry_detail::Guarded(messages, kUnexpectedFailureText, std::move(work)));
}

}  // namespace zb
