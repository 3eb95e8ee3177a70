// The one table of a main window's commands. Every command (a menu item, a tool button, a short
// cut, a context-menu item, a tree or item-list action, the Window menu, a dropped file) is
// declared here once, under an id, with what it does to the page on view; menus, keys and
// buttons reach it only through Bind, and the dispatcher (Run) asks the page before a command
// that leaves it, writes the project or frees it:
//
//   TKCommandTable& table = form.Commands();
//   table.Declare("FileSave", TKPageEffect::Writes, [&] { HandleFileSave(); });
//   table.Bind(FileSaveItem, "FileSave");        // the menu item
//   table.Bind(SaveButton, "FileSave");          // and the tool button: one command
//
// A window's own commands (a graph window's zoom, a page's buttons) go into the window's own
// table (Own), whose gate is the main window's. A handler connected any other way is a fault
// that scripts/check-commands finds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>

class QAbstractButton;
class QAction;

// What a command does to the page on view.
enum class TKPageEffect {
    None,   // it leaves the page as it is (help, window arrangement, a dialog of its own)
    Leaves, // it shows another page or window, or the page's input is read
    Writes, // it changes the project or writes one of its files
    Frees,  // it closes or replaces the project, or ends the program
};

const char* PageEffectName(TKPageEffect Effect);

class TKCommandTable : public QObject {
public:
    struct TCommand {
        std::string Id;
        TKPageEffect Effect = TKPageEffect::None;
        std::function<void()> Handler;
    };

    explicit TKCommandTable(QObject* Parent = nullptr);
    ~TKCommandTable() override;

    // The gate: asks the page on view (and an open cell editor) to store; false when it refused
    // (it said why) and the command must stop. Without one every command runs.
    std::function<bool()> Gate;
    // Runs after every command (the menus' states); a failure of the handler is shown first.
    std::function<void()> AfterCommand;
    // Shows a handler's failure (no exception leaves a command).
    std::function<void(const std::exception&)> ShowFailure;

    // Told of every command the dispatcher was asked to run (tests watch the commands with it):
    // its id, what it does to the page, and whether its handler ran.
    static inline std::function<void(const std::string& Id, TKPageEffect Effect, bool Ran)> Observer;

    // Declares a command; a second declaration of the same id replaces the first one's effect
    // and handler (a descendant window gives a command of its base a handler of its own).
    void Declare(const std::string& Id, TKPageEffect Effect, std::function<void()> Handler);
    // Connects the action's triggered signal, or the button's clicked signal, to command Id,
    // which must have been declared. Returns what it was given.
    QAction* Bind(QAction* Action, const std::string& Id);
    QAbstractButton* Bind(QAbstractButton* Button, const std::string& Id);
    // Declare and Bind in one (a command that one item reaches).
    template <class TTrigger>
    TTrigger* Add(TTrigger* Trigger, const std::string& Id, TKPageEffect Effect, std::function<void()> Handler)
    {
        Declare(Id, Effect, std::move(Handler));
        Bind(Trigger, Id);
        return Trigger;
    }

    // The dispatcher: the gate first when the command leaves the page, writes or frees the
    // project; then the handler. False when the gate stopped it or the id is unknown. While long
    // work owns the program (MKProgramWork.h) every command but the work's Cancel is refused
    // at once, without gate, box or after-command step.
    bool Run(const std::string& Id);

    // How many commands are running now (gate or handler), in any table: what a window does then
    // is a command's, asked for already.
    static int Running() { return running_; }

    const TCommand* Find(const std::string& Id) const;
    // The command an action or button was bound to; null for one bound to none.
    const TCommand* CommandOf(const QObject* Trigger) const;
    const std::vector<TCommand>& Commands() const { return commands_; }

    // The table of the main window Widget lies in (through the owners of its dialogs); null
    // when there is none.
    static TKCommandTable* Of(const QObject* Widget);
    // The table of Widget's own commands (a window's tool bar, a page's buttons, the tree's
    // menu), made on first use. Its gate is the gate of the main window that Widget lies in when
    // a command runs (none outside a main window); so are its after-command step and its
    // failure box.
    static TKCommandTable& Own(QObject* Widget);
    // The command Trigger was bound to, in whichever table above it holds it; null for none.
    static const TCommand* Lookup(const QObject* Trigger);
    static constexpr const char* kObjectName = "CommandTable";
    static constexpr const char* kOwnObjectName = "OwnCommandTable";
    static constexpr const char* kCommandProperty = "pyloraCommand";

private:
    TCommand* FindMutable(const std::string& Id);
    static inline int running_ = 0;
    std::vector<TCommand> commands_;
};
