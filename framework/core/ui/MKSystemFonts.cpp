#include "MKSystemFonts.h"

#include <atomic>
#include <chrono>

#include <dlfcn.h>
#include <locale.h>

#include <QFontDatabase>
#include <QStringList>

#include "MKStartupThreads.h"

namespace {

std::atomic<TKSystemFontsWarmUp*> gRunning{nullptr};

} // namespace

TKSystemFontsWarmUp::TKSystemFontsWarmUp()
{
    if (!thread_.Start(&TKSystemFontsWarmUp::Start, this)) {
        // Without a thread of its own the fonts are read where they are first needed.
        configured_ = true;
        decided_ = true;
    }
    gRunning.store(this);
}

void* TKSystemFontsWarmUp::Start(void* WarmUp)
{
    static_cast<TKSystemFontsWarmUp*>(WarmUp)->Run();
    return nullptr;
}

TKSystemFontsWarmUp::~TKSystemFontsWarmUp()
{
    Finish();
    TKSystemFontsWarmUp* self = this;
    gRunning.compare_exchange_strong(self, nullptr);
}

TKSystemFontsWarmUp::TApplicationScope::TApplicationScope(TKSystemFontsWarmUp& WarmUp) : warmUp_(WarmUp)
{
    warmUp_.Decide(true);
}

TKSystemFontsWarmUp::TApplicationScope::~TApplicationScope()
{
    warmUp_.Finish();
}

void TKSystemFontsWarmUp::WaitForConfiguration()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return configured_; });
}

void TKSystemFontsWarmUp::Finish()
{
    Decide(false);
    // The thread has mostly ended by now.
    thread_.Join();
}

void TKSystemFontsWarmUp::Decide(bool Application)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (decided_) return;
        decided_ = true;
        application_ = Application;
    }
    changed_.notify_all();
}

void TKSystemFontsWarmUp::Run()
{
    // The thread reads in a locale of its own: the application sets the program's locale again
    // meanwhile.
    const locale_t own = ::newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (own) ::uselocale(own);
    // The configuration library the application's font database reads through; a build of the
    // toolkit without it has no such entry, and the database reads what it uses itself.
    using TInit = int (*)();
    if (auto init = reinterpret_cast<TInit>(::dlsym(RTLD_DEFAULT, "FcInit"))) init();
    bool application = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        configured_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return decided_; });
        application = application_;
    }
    if (application) QFontDatabase::families();
    if (own) {
        ::uselocale(LC_GLOBAL_LOCALE);
        ::freelocale(own);
    }
}

void WaitForSystemFonts()
{
    if (TKSystemFontsWarmUp* running = gRunning.load()) running->WaitForConfiguration();
}
