#include "MKCommandTable.h"

#include <exception>

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QWidget>

#include "MKException.h"
#include "MKProgramWork.h"
#include "MKWindowUtils.h"

PYLORA_EXCEPTION(ECommandTableError, Exception);

const char* PageEffectName(TKPageEffect Effect)
{
    switch (Effect) {
    case TKPageEffect::None: return "none";
    case TKPageEffect::Leaves: return "leaves the page";
    case TKPageEffect::Writes: return "writes the project";
    case TKPageEffect::Frees: return "frees the project";
    }
    return "?";
}

TKCommandTable::TKCommandTable(QObject* Parent) : QObject(Parent)
{
    setObjectName(kObjectName);
}

TKCommandTable::~TKCommandTable() = default;

TKCommandTable::TCommand* TKCommandTable::FindMutable(const std::string& Id)
{
    for (TCommand& c : commands_)
        if (c.Id == Id) return &c;
    return nullptr;
}

const TKCommandTable::TCommand* TKCommandTable::Find(const std::string& Id) const
{
    for (const TCommand& c : commands_)
        if (c.Id == Id) return &c;
    return nullptr;
}

void TKCommandTable::Declare(const std::string& Id, TKPageEffect Effect, std::function<void()> Handler)
{
    if (TCommand* c = FindMutable(Id)) {
        c->Effect = Effect;
        c->Handler = std::move(Handler);
        return;
    }
    commands_.push_back(TCommand{Id, Effect, std::move(Handler)});
}

QAction* TKCommandTable::Bind(QAction* Action, const std::string& Id)
{
    if (!Find(Id)) throw ECommandTableError("The command \"" + Id + "\" was never declared.");
    Action->setProperty(kCommandProperty, QString::fromStdString(Id));
    // The table is the receiver: a command never outlives the table that runs it.
    connect(Action, &QAction::triggered, this, [this, Id] { Run(Id); });
    return Action;
}

QAbstractButton* TKCommandTable::Bind(QAbstractButton* Button, const std::string& Id)
{
    if (!Find(Id)) throw ECommandTableError("The command \"" + Id + "\" was never declared.");
    Button->setProperty(kCommandProperty, QString::fromStdString(Id));
    connect(Button, &QAbstractButton::clicked, this, [this, Id] { Run(Id); });
    return Button;
}

const TKCommandTable::TCommand* TKCommandTable::CommandOf(const QObject* Trigger) const
{
    if (!Trigger) return nullptr;
    const QVariant id = Trigger->property(kCommandProperty);
    return id.isValid() ? Find(id.toString().toStdString()) : nullptr;
}

bool TKCommandTable::Run(const std::string& Command)
{
    // The id is kept: a command may declare or replace commands while it runs.
    const std::string Id = Command;
    const TCommand* command = Find(Id);
    if (!command) return false;
    // While long work owns the program only its Cancel runs; the rest is refused without a word
    // (the work's window is in front and says what the program does).
    if (TKProgramWork::IsBusy() && Id != TKProgramWork::kCancelCommand) {
        if (Observer) Observer(Id, command->Effect, false);
        return false;
    }
    // The handler is copied: a command may declare or replace commands while it runs.
    const TKPageEffect effect = command->Effect;
    const std::function<void()> handler = command->Handler;
    const QPointer<TKCommandTable> self(this);
    bool ran = false;
    struct TRunning {
        TRunning() { ++running_; }
        ~TRunning() { --running_; }
    };
    try {
        const TRunning running;
        if (effect == TKPageEffect::None || !Gate || Gate()) {
            ran = true;
            if (Observer) Observer(Id, effect, true);
            if (handler) handler();
        }
    } catch (const std::exception& failure) {
        if (self && ShowFailure) ShowFailure(failure);
    }
    if (!ran && Observer) Observer(Id, effect, false);
    // A window's own command that leaves the page as it is changes nothing the menus show.
    const bool own = objectName() == QLatin1String(kOwnObjectName);
    if (self && AfterCommand && (!own || effect != TKPageEffect::None)) {
        try {
            AfterCommand();
        } catch (const std::exception& failure) {
            if (ShowFailure) ShowFailure(failure);
        }
    }
    return ran;
}

TKCommandTable* TKCommandTable::Of(const QObject* Widget)
{
    for (const QObject* o = Widget; o; o = o->parent())
        if (auto* table = o->findChild<TKCommandTable*>(kObjectName, Qt::FindDirectChildrenOnly)) return table;
    return nullptr;
}

TKCommandTable& TKCommandTable::Own(QObject* Widget)
{
    if (auto* own = Widget->findChild<TKCommandTable*>(kOwnObjectName, Qt::FindDirectChildrenOnly)) return *own;
    auto* own = new TKCommandTable(Widget);
    own->setObjectName(kOwnObjectName);
    // The window may join a main window later (a page made before its editor shows it): the
    // main window's gate, when there is one above it as the command runs, asks its page.
    own->Gate = [Widget] {
        TKCommandTable* main = Of(Widget);
        return !main || !main->Gate || main->Gate();
    };
    own->AfterCommand = [Widget] {
        if (TKCommandTable* main = Of(Widget); main && main->AfterCommand) main->AfterCommand();
    };
    own->ShowFailure = [Widget](const std::exception& Failure) {
        if (TKCommandTable* main = Of(Widget); main && main->ShowFailure)
            main->ShowFailure(Failure);
        else
            TKWindowUtils::ShowException(Failure);
    };
    return *own;
}

const TKCommandTable::TCommand* TKCommandTable::Lookup(const QObject* Trigger)
{
    if (!Trigger) return nullptr;
    const QVariant id = Trigger->property(kCommandProperty);
    if (!id.isValid()) return nullptr;
    const std::string name = id.toString().toStdString();
    for (const QObject* o = Trigger; o; o = o->parent())
        for (const char* tableName : {kOwnObjectName, kObjectName})
            if (auto* table = o->findChild<TKCommandTable*>(tableName, Qt::FindDirectChildrenOnly))
                if (const TCommand* c = table->Find(name)) return c;
    return nullptr;
}
