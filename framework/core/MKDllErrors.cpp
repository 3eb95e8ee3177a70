#include "MKDllErrors.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

// Releases a loaded library at the end of the scope, whatever happens.
class LibraryHandle {
public:
    explicit LibraryHandle(void* handle) : handle_(handle) {}
    ~LibraryHandle()
    {
        if (handle_) ::dlclose(handle_);
    }
    LibraryHandle(const LibraryHandle&) = delete;
    LibraryHandle& operator=(const LibraryHandle&) = delete;
    void* get() const { return handle_; }

private:
    void* handle_;
};

std::string NotFound(const std::string& name, const std::string& why)
{
    return "The dll could not be found.: " + name + (why.empty() ? std::string() : " (" + why + ")");
}

} // namespace

std::string GetKernelStatusText(int Code)
{
    switch (Code) {
    case 0:
        return "No errors found.";
    case 2:
        return "User has aborted the dll.";
    case 3:
        return "The input XML has the wrong format.";
    case 4:
        return "The data in the input XML is incorrect.";
    case 5:
        return "The dll is halted, the error is handled.";
    case 6:
        return "The dll is halted, the error is NOT handled.";
    case 7:
        return "The provided handle is invalid.";
    case 8:
        return "The output buffer is too small.";
    case 9:
        return "The results could not be read.";
    case 10:
        return "The results could not be copied from string to PChar.";
    default:
        return "Unknown Error";
    }
}

void GetKernelStatusText(int Code, std::string& Text)
{
    Text = GetKernelStatusText(Code);
}

void ReadDllVersionInfo(const std::string& DllName, std::string& FileName, std::string& CompanyName,
                        std::string& FileVersion, std::string& LegalCopyright, std::string& LegalTrademarks,
                        std::string& ProductName)
{
    const std::filesystem::path path(DllName);
    if (DllName.empty() || !path.is_absolute()) throw EDllGeneralError(NotFound(DllName, "no absolute path"));
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        throw EDllGeneralError(
            NotFound(DllName, err == ENOENT ? std::string() : std::system_category().message(err)));
    }
    if (!S_ISREG(st.st_mode)) throw EDllGeneralError(NotFound(DllName, "not a file"));

    ::dlerror();
    LibraryHandle library(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!library.get()) {
        // The system's reason begins with the path itself: the message names it once.
        const char* system = ::dlerror();
        std::string why = system ? system : "cannot be loaded";
        if (why.rfind(path.string() + ": ", 0) == 0) why.erase(0, path.string().size() + 2);
        throw EDllGeneralError(NotFound(DllName, why));
    }

    std::error_code ec;
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, ec);
    FileName = ec ? path.string() : full.string();

    ::dlerror();
    auto getValue = reinterpret_cast<TPyloraGetVersionValue>(::dlsym(library.get(), kVersionExportName));
    if (!getValue)
        throw EDllWindowsError("The library " + FileName + " has no version information (no export " +
                               kVersionExportName + ")");

    const auto take = [&](const char* key, std::string& out) {
        if (const char* value = getValue(key)) out = value;
    };
    take("CompanyName", CompanyName);
    take("FileVersion", FileVersion);
    take("LegalCopyright", LegalCopyright);
    take("LegalTrademarks", LegalTrademarks);
    take("ProductName", ProductName);
}

std::string GetDllFileName(const std::string& DllName)
{
    std::string fileName, company, version, copyright, trademarks, product;
    try {
        ReadDllVersionInfo(DllName, fileName, company, version, copyright, trademarks, product);
    } catch (const EDllGeneralError&) {
        return "";
    }
    return fileName;
}

std::string GetDllFileVersion(const std::string& DllName)
{
    std::string fileName, company, version, copyright, trademarks, product;
    try {
        ReadDllVersionInfo(DllName, fileName, company, version, copyright, trademarks, product);
    } catch (const EDllGeneralError&) {
        return "";
    }
    return version;
}
