// The stand-in calculation kernel: a shared library with the exports of the real kernel, built so
// that the program's whole calculation road can run and be tested without it. It checks and
// calculates the kernel document in a simple, deterministic way (StandinCalc.cpp); its numbers are
// for exercising the program only and are no design calculation.
//
// Test switch: the environment variable PYLORA_STANDIN_FAULT holds a comma-separated list of
//   load             Load answers 3 (wrong format)          load-data        Load answers 4
//   validate-code    Validate answers 4                     validate-error   an error message
//   validate-warning a warning message                      run-error        Run answers 6 with an exception
//   run-halted       Run answers 5                          run-unknown      Run answers 11
//   run-warning      a run-time message                     abort            the run stops as if aborted
//   results-code     GetResults answers 9                   results-negative GetResults answers 8, size -1
//   results-huge     GetResults answers 8 with a size of 2,147,483,646 bytes
//   results-cut      GetResults answers the first half of the result document, as an exchange cut
//   callback         RegisterCallBack answers 7             destroy          DestroyHandle answers 7
//   crash            Run ends the process at once (abort), as a kernel that breaks down
//   hang             Run waits 30 s without calling back, as a kernel that is stuck ("hang:<ms>"
//                    that many milliseconds, as a long run)
//   version-hang     the version information never answers "SpecialBuild" (which a calculation
//                    asks, the installation check does not), as a version export that is stuck
//   version-slow     each value of the version information answers after 5 s, as a slow
//                    machine's kernel ("version-slow:<ms>" after that many milliseconds)
// read on every call. A build with STANDIN_CRASHING_VERSION is a damaged kernel: its version
// export ends the process that calls it (a stray pointer), whatever the switch says.
//
// The result document is the input as loaded with the Run and Output parts filled in; an input
// with validation errors is answered with the Run part alone.
#include <algorithm>
#include <chrono>
#include <thread>
#include <csignal>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "PLKernelLibrary.h"
#include "StandinCalc.h"
#include "StandinModel.h"

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace standin;

struct Message {
    std::string Text;
    bool Flag = false; // RunAllowed for validation messages, Aborted for run-time messages
};

struct Calculation {
    TKernelAbortQuery AbortQuery = nullptr;
    TKernelProgressCallback Progress = nullptr;
    std::unique_ptr<pugi::xml_document> Doc; // the input as loaded
    Project Input;
    bool Validated = false;
    std::string Status = "Succeeded";
    std::string Exception;
    std::vector<Message> ValidationMessages;
    std::vector<Message> RunTimeMessages;
    Output Out;
    // The answer made for the call of GetResults that asks its size, kept for the call that
    // fetches it; any other call forgets it.
    std::string Answer;
    bool AnswerMade = false;
};

void ForgetAnswer(Calculation& C)
{
    std::string().swap(C.Answer);
    C.AnswerMade = false;
}

std::mutex gMutex;
std::map<std::int32_t, std::unique_ptr<Calculation>> gHandles;
std::int32_t gNextHandle = 1;

bool Fault(const char* Name)
{
    const char* env = std::getenv("PYLORA_STANDIN_FAULT");
    if (!env) return false;
    std::stringstream list{std::string(env)};
    std::string item;
    while (std::getline(list, item, ','))
        if (item == Name) return true;
    return false;
}

// The number given to a switch as "<name>:<number>"; Default for the switch alone, -1 without it.
long FaultValue(const char* Name, long Default)
{
    if (Fault(Name)) return Default;
    const char* env = std::getenv("PYLORA_STANDIN_FAULT");
    if (!env) return -1;
    std::stringstream list{std::string(env)};
    std::string item;
    const std::string prefix = std::string(Name) + ":";
    while (std::getline(list, item, ',')) {
        if (item.rfind(prefix, 0) != 0) continue;
        long value = -1;
        auto [end, ec] = std::from_chars(item.data() + prefix.size(), item.data() + item.size(), value);
        if (ec == std::errc() && end == item.data() + item.size() && value >= 0) return value;
    }
    return -1;
}

Calculation* Find(std::int32_t Handle)
{
    auto it = gHandles.find(Handle);
    return it == gHandles.end() ? nullptr : it->second.get();
}

std::string Num(double V)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, V, std::chars_format::general, 12);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::string Quote(const std::string& S)
{
    return "\"" + S + "\"";
}

void CheckInput(Calculation& C)
{
    C.ValidationMessages.clear();
    const Project& P = C.Input;
    auto error = [&](const std::string& text) {
        C.ValidationMessages.push_back({"Stand-in kernel: " + text, false});
    };
    auto warning = [&](const std::string& text) {
        C.ValidationMessages.push_back({"Stand-in kernel: " + text, true});
    };
    if (P.ModelCode < 0) {
        error("the model " + Quote(P.Model) + " is not known.");
        return;
    }
    if (P.Profiles.empty()) error("at least one soil profile is needed.");
    if (P.Profiles.size() != P.CPTs.size())
        error("the number of profiles (" + std::to_string(P.Profiles.size()) +
              ") differs from the number of CPTs (" + std::to_string(P.CPTs.size()) + ").");
    for (const Profile& prof : P.Profiles) {
        if (!prof.CPT)
            error("profile " + Quote(prof.Name) + " has no CPT named " + Quote(prof.MatchingCPT) + ".");
        else if (std::count_if(prof.CPT->Rows.begin(), prof.CPT->Rows.end(),
                               [](const CptRow& r) { return r.HasQc; }) < 2)
            error("CPT " + Quote(prof.CPT->Name) + " has fewer than two rows with a measured level and qc.");
    }
    if (P.ModelCode == 2) {
        if (P.FoundationTypes.empty()) error("at least one foundation type is needed.");
        if (P.Foundations.empty()) error("at least one foundation position is needed.");
        for (const FoundationPosition& f : P.Foundations) {
            const bool type = std::any_of(P.FoundationTypes.begin(), P.FoundationTypes.end(),
                                          [&](const Section& s) { return s.Name == f.Type; });
            const bool load = std::any_of(P.Loads.begin(), P.Loads.end(),
                                          [&](const Load& l) { return l.Name == f.LoadName; });
            if (!type || !load)
                error("foundation position " + Quote(f.Name) + " names no known type or load.");
        }
    } else {
        if (P.PileTypes.empty()) error("at least one pile type is needed.");
        if (P.Verification && P.Piles.empty()) error("a verification needs at least one pile position.");
        for (const Section& s : P.PileTypes)
            if (s.Area <= 0.0 || s.Perimeter <= 0.0)
                error("pile type " + Quote(s.Name) + " has no base area.");
        if (!P.PileTypes.empty())
            for (const Profile& prof : P.Profiles)
                if (prof.CPT && !prof.CPT->Rows.empty()) {
                    double low = prof.CPT->Rows.front().Level;
                    for (const CptRow& r : prof.CPT->Rows)
                        low = std::min(low, r.Level);
                    if (low > prof.PileTipLevel)
                        warning("CPT " + Quote(prof.CPT->Name) +
                                " ends above the pile tip level of profile " + Quote(prof.Name) + ".");
                }
    }
    if (Fault("validate-warning")) warning("a warning requested through PYLORA_STANDIN_FAULT.");
    if (Fault("validate-error")) error("an error requested through PYLORA_STANDIN_FAULT.");
}

// The namespace prefix ("tns2:") declared on Root for a URI ending in Path; "tns:" when none.
std::string PrefixFor(const pugi::xml_node& Root, const char* Path)
{
    const std::size_t n = std::strlen(Path);
    for (pugi::xml_attribute a : Root.attributes()) {
        const std::string name = a.name(), value = a.value();
        if (name.rfind("xmlns:", 0) == 0 && value.size() >= n &&
            value.compare(value.size() - n, n, Path) == 0)
            return name.substr(6) + ":";
    }
    return "tns:";
}

void WriteRun(Calculation& C, pugi::xml_node Run, const std::string& Prefix)
{
    while (Run.first_child())
        Run.remove_child(Run.first_child());
    while (Run.first_attribute())
        Run.remove_attribute(Run.first_attribute());
    std::string status = C.Status;
    if (status == "Succeeded" && std::any_of(C.ValidationMessages.begin(), C.ValidationMessages.end(),
                                             [](const Message& m) { return !m.Flag; }))
        status = "RunFailed";
    Run.append_attribute("Status") = status.c_str();
    if (!C.Exception.empty()) Run.append_attribute("Exception") = C.Exception.c_str();
    if (!C.ValidationMessages.empty()) {
        pugi::xml_node group = Run.append_child((Prefix + "ValidationMessages").c_str());
        for (const Message& m : C.ValidationMessages) {
            pugi::xml_node e = group.append_child((Prefix + "ValidationMessage").c_str());
            e.append_attribute("Text") = m.Text.c_str();
            e.append_attribute("RunAllowed") = m.Flag ? "true" : "false";
        }
    }
    if (!C.RunTimeMessages.empty()) {
        pugi::xml_node group = Run.append_child((Prefix + "RunTimeMessages").c_str());
        for (const Message& m : C.RunTimeMessages) {
            pugi::xml_node e = group.append_child((Prefix + "RunTimeMessage").c_str());
            e.append_attribute("Text") = m.Text.c_str();
            e.append_attribute("Aborted") = m.Flag ? "true" : "false";
        }
    }
}

void WriteCurve(pugi::xml_node Parent, const std::string& P, const Curve& Cv)
{
    pugi::xml_node c = Parent.append_child((P + "LoadSettlementCurve").c_str());
    c.append_attribute("ID") = Cv.ID.c_str();
    c.append_attribute("PileName") = Cv.PileName.c_str();
    c.append_attribute("LimitState") = Cv.ID.c_str();
    c.append_attribute("CPTName") = Cv.CPTName.c_str();
    c.append_attribute("PileTipLevel") = Num(Cv.PileTipLevel).c_str();
    c.append_attribute("PileTypeName") = Cv.PileTypeName.c_str();
    c.append_attribute("FsTotD") = Num(Cv.FsTotD).c_str();
    c.append_attribute("FrShaft") = Num(Cv.FrShaft).c_str();
    c.append_attribute("FrTip") = Num(Cv.FrTip).c_str();
    c.append_attribute("WTip") = Num(Cv.WTip).c_str();
    pugi::xml_node points = c.append_child((P + "CurvePoints").c_str());
    for (std::size_t i = 0; i < Cv.Points.size(); ++i) {
        pugi::xml_node p = points.append_child((P + "CurvePoint").c_str());
        p.append_attribute("ID") = ("LSP1-" + std::to_string(i)).c_str();
        p.append_attribute("Settlement") = Num(Cv.Points[i].Settlement).c_str();
        p.append_attribute("FrTip") = Num(Cv.Points[i].FrTip).c_str();
        p.append_attribute("Frshaft") = Num(Cv.Points[i].FrShaft).c_str();
    }
}

void WriteOutput(const Output& Out, pugi::xml_node Node, const std::string& P)
{
    while (Node.first_child())
        Node.remove_child(Node.first_child());
    if (Out.HasEsaDesign) {
        pugi::xml_node d = Node.append_child((P + "DesignResultsESA").c_str());
        d.append_attribute("AdvisedPileTipLevel") = Num(Out.AdvisedPileTipLevel).c_str();
        d.append_attribute("NetBearingCapacityAtAdvisedLevel") =
            Num(Out.NetBearingCapacityAtAdvisedLevel).c_str();
    }
    if (Out.HasCurves) {
        pugi::xml_node curves = Node.append_child((P + "LoadSettlementCurves").c_str());
        WriteCurve(curves, P, Out.Curve1B);
        WriteCurve(curves, P, Out.Curve2);
    }
}

// The result document: the input as loaded with the Run and Output parts replaced; without an
// input, a document of the Run part alone.
std::string ResultText(Calculation& C)
{
    pugi::xml_document out;
    pugi::xml_node root;
    if (C.Doc) {
        out.reset(*C.Doc);
        root = out.document_element();
    } else {
        pugi::xml_node decl = out.append_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        root = out.append_child("tns:PylorixProject");
    }
    std::string docPrefix = "tns:";
    const std::string rootName = root.name();
    if (const std::size_t colon = rootName.find(':'); colon != std::string::npos)
        docPrefix = rootName.substr(0, colon + 1);
    // An input with errors is not echoed: the program might not read it back, and the answer
    // would lose its messages.
    const bool errors = std::any_of(C.ValidationMessages.begin(), C.ValidationMessages.end(),
                                    [](const Message& m) { return !m.Flag; });
    if (C.Input.ModelCode < 0 || errors)
        if (pugi::xml_node input = root.child((docPrefix + "Input").c_str())) root.remove_child(input);
    pugi::xml_node run = root.child((docPrefix + "Run").c_str());
    if (!run) run = root.insert_child_before((docPrefix + "Run").c_str(), root.first_child());
    WriteRun(C, run, PrefixFor(root, "/2008/RunDefinition"));
    pugi::xml_node output = root.child((docPrefix + "Output").c_str());
    if (!output && (C.Out.HasCurves || C.Out.HasEsaDesign))
        output = root.append_child((docPrefix + "Output").c_str());
    if (output) WriteOutput(C.Out, output, docPrefix);
    struct StringWriter : pugi::xml_writer {
        std::string Text;
        void write(const void* Data, size_t Size) override
        {
            Text.append(static_cast<const char*>(Data), Size);
        }
    } writer;
    out.save(writer, "", pugi::format_raw);
    return writer.Text;
}

struct StringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* Data, size_t Size) override { Text.append(static_cast<const char*>(Data), Size); }
};

// The same text written from the loaded input itself, its Run and Output parts made aside: a large
// project's input is not copied for its answer.
std::string ResultTextInPlace(Calculation& C)
{
    if (!C.Doc) return ResultText(C);
    const pugi::xml_document& doc = *C.Doc;
    const pugi::xml_node root = doc.document_element();
    std::string docPrefix = "tns:";
    const std::string rootName = root.name();
    if (const std::size_t colon = rootName.find(':'); colon != std::string::npos)
        docPrefix = rootName.substr(0, colon + 1);
    const bool errors = std::any_of(C.ValidationMessages.begin(), C.ValidationMessages.end(),
                                    [](const Message& m) { return !m.Flag; });
    const pugi::xml_node input =
        (C.Input.ModelCode < 0 || errors) ? root.child((docPrefix + "Input").c_str()) : pugi::xml_node();
    const pugi::xml_node run = root.child((docPrefix + "Run").c_str());
    const pugi::xml_node output = root.child((docPrefix + "Output").c_str());
    // The parts made anew, aside; an Output part keeps its attributes.
    pugi::xml_document aside;
    pugi::xml_node newRun = aside.append_child((docPrefix + "Run").c_str());
    WriteRun(C, newRun, PrefixFor(root, "/2008/RunDefinition"));
    pugi::xml_node newOutput;
    if (output || C.Out.HasCurves || C.Out.HasEsaDesign) {
        newOutput = aside.append_child((docPrefix + "Output").c_str());
        for (pugi::xml_attribute a : output.attributes())
            newOutput.append_attribute(a.name()) = a.value();
        WriteOutput(C.Out, newOutput, docPrefix);
    }
    StringWriter writer;
    const unsigned format = pugi::format_raw;
    bool declared = false;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        declared = declared || n.type() == pugi::node_declaration;
    if (!declared) writer.Text = "<?xml version=\"1.0\"?>";
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n != root) {
            n.print(writer, "", format);
            continue;
        }
        // The root's start tag as the whole document's text has it.
        pugi::xml_document bare;
        pugi::xml_node tag = bare.append_child(root.name());
        for (pugi::xml_attribute a : root.attributes())
            tag.append_attribute(a.name()) = a.value();
        StringWriter start;
        tag.print(start, "", format);
        bool children = false;
        auto child = [&](pugi::xml_node Node) {
            if (!children) {
                writer.Text.append(start.Text, 0, start.Text.size() - 2);
                writer.Text += ">";
                children = true;
            }
            Node.print(writer, "", format);
        };
        // A Run part that is not there goes before the first part (a root without parts has none).
        if (!run && root.first_child() && root.first_child() != input) child(newRun);
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
            if (c == input) {
                if (!run && c == root.first_child() && c.next_sibling()) child(newRun);
                continue;
            }
            child(c == run ? newRun : c == output ? newOutput : c);
        }
        if (!output && newOutput) child(newOutput);
        if (children)
            writer.Text += "</" + rootName + ">";
        else
            writer.Text += start.Text;
    }
    return std::move(writer.Text);
}

std::int32_t CopyOut(const std::string& Text, char** Buffer, std::int32_t* Size)
{
    if (!Size) return kcResultsNotCopied;
    const std::size_t needed = Text.size() + 1;
    if (needed > 0x7fffffff) return kcResultsNotCopied;
    if (!Buffer || !*Buffer || *Size < 0 || static_cast<std::size_t>(*Size) < needed) {
        *Size = static_cast<std::int32_t>(needed);
        return kcBufferTooSmall;
    }
    std::memcpy(*Buffer, Text.c_str(), needed);
    return kcOk;
}

} // namespace

STANDIN_EXPORT const char* PyloraGetVersionValue(const char* Name)
{
#ifdef STANDIN_CRASHING_VERSION
    std::raise(SIGSEGV);
#endif
    if (!Name) return nullptr;
    const std::string n = Name;
    if (const long delay = FaultValue("version-slow", 5000); delay >= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    if (n == "SpecialBuild" && Fault("version-hang"))
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(1));
    if (n == "CompanyName") return "Quenlar";
    if (n == "FileVersion") return "1.0.0.0";
    if (n == "ProductName") return "Pylora stand-in calculation kernel";
    if (n == "LegalCopyright") return "stand-in kernel for exercising the program; no design calculation";
    // What the program asks to learn that its results must be marked as a stand-in's.
    if (n == "SpecialBuild") return "StandIn";
    return nullptr;
}

STANDIN_EXPORT std::int32_t DllGetVersion(char** Buffer, std::int32_t* Size)
{
    return CopyOut("stand-in 1.0.0.0", Buffer, Size);
}

STANDIN_EXPORT std::int32_t CreateHandle()
{
    std::lock_guard<std::mutex> lock(gMutex);
    try {
        const std::int32_t h = gNextHandle++;
        gHandles[h] = std::make_unique<Calculation>();
        return h;
    } catch (...) {
        return 0;
    }
}

STANDIN_EXPORT std::int32_t DestroyHandle(std::int32_t Handle)
{
    std::lock_guard<std::mutex> lock(gMutex);
    if (gHandles.erase(Handle) == 0) return kcInvalidHandle;
    return Fault("destroy") ? kcInvalidHandle : kcOk;
}

STANDIN_EXPORT std::int32_t GetActiveHandleCount()
{
    std::lock_guard<std::mutex> lock(gMutex);
    return static_cast<std::int32_t>(gHandles.size());
}

STANDIN_EXPORT std::int32_t RegisterCallBack(std::int32_t Handle, std::int32_t Kind, void* Callback)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Calculation* c = Find(Handle);
    if (!c || Fault("callback")) return kcInvalidHandle;
    if (Kind == kKernelCallbackAbortQuery)
        c->AbortQuery = reinterpret_cast<TKernelAbortQuery>(Callback);
    else if (Kind == kKernelCallbackProgress)
        c->Progress = reinterpret_cast<TKernelProgressCallback>(Callback);
    else
        return kcIncorrectData;
    return kcOk;
}

STANDIN_EXPORT std::int32_t Load(std::int32_t Handle, const char* Xml)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Calculation* c = Find(Handle);
    if (!c) return kcInvalidHandle;
    ForgetAnswer(*c);
    try {
        c->Doc.reset();
        c->Input = Project{};
        c->Validated = false;
        c->Status = "Succeeded";
        c->Exception.clear();
        c->ValidationMessages.clear();
        c->RunTimeMessages.clear();
        c->Out = Output{};
        if (!Xml || Fault("load")) return kcWrongFormat;
        auto doc = std::make_unique<pugi::xml_document>();
        if (!doc->load_string(Xml, pugi::parse_default | pugi::parse_declaration)) return kcWrongFormat;
        std::string error;
        if (Fault("load-data") || !ReadProject(*doc, c->Input, error)) return kcIncorrectData;
        c->Doc = std::move(doc);
        return kcOk;
    } catch (...) {
        return kcHaltedNotHandled;
    }
}

#ifndef STANDIN_WITHOUT_VALIDATE
STANDIN_EXPORT std::int32_t Validate(std::int32_t Handle, std::int32_t* Result)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Calculation* c = Find(Handle);
    if (!c) return kcInvalidHandle;
    ForgetAnswer(*c);
    if (!c->Doc || Fault("validate-code")) return kcIncorrectData;
    try {
        CheckInput(*c);
        c->Validated = true;
        if (Result)
            *Result = static_cast<std::int32_t>(std::count_if(c->ValidationMessages.begin(),
                                                              c->ValidationMessages.end(),
                                                              [](const Message& m) { return !m.Flag; }));
        return kcOk;
    } catch (...) {
        return kcHaltedNotHandled;
    }
}
#endif

STANDIN_EXPORT std::int32_t Run(std::int32_t Handle)
{
    Calculation* c = nullptr;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        c = Find(Handle);
    }
    if (!c) return kcInvalidHandle;
    ForgetAnswer(*c);
    if (!c->Doc) return kcIncorrectData;
    if (Fault("run-halted")) return kcHaltedHandled;
    if (Fault("crash")) std::abort();
    if (const long hang = FaultValue("hang", 30000); hang >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(hang));
    if (Fault("run-unknown")) return 11;
    c->RunTimeMessages.clear();
    c->Out = Output{};
    if (Fault("run-error")) {
        c->Status = "RunFailed";
        c->Exception = "Stand-in kernel: a run failure requested through PYLORA_STANDIN_FAULT.";
        return kcHaltedNotHandled;
    }
    if (!c->Validated) CheckInput(*c);
    if (std::any_of(c->ValidationMessages.begin(), c->ValidationMessages.end(),
                    [](const Message& m) { return !m.Flag; })) {
        c->Status = "RunFailed";
        c->Exception = "Stand-in kernel: the input has validation errors; nothing was calculated.";
        return kcHaltedNotHandled;
    }
    const bool faultAbort = Fault("abort");
    auto tick = [&](int percent) {
        if (c->Progress) c->Progress(percent);
        if (faultAbort && percent >= 50) return false;
        std::uint8_t stop = 0;
        if (c->AbortQuery) c->AbortQuery(&stop);
        return stop == 0;
    };
    try {
        if (c->Progress) c->Progress(0);
        if (!Calculate(c->Input, tick, c->Out)) {
            c->Status = "Aborted";
            c->RunTimeMessages.push_back({"Stand-in kernel: the calculation was aborted.", true});
            return kcUserAbort;
        }
    } catch (const std::exception& e) {
        c->Status = "RunFailed";
        c->Exception = std::string("Stand-in kernel: ") + e.what();
        return kcHaltedNotHandled;
    } catch (...) {
        c->Status = "RunFailed";
        c->Exception = "Stand-in kernel: an unknown failure.";
        return kcHaltedNotHandled;
    }
    if (Fault("run-warning"))
        c->RunTimeMessages.push_back(
            {"Stand-in kernel: a run-time warning requested through PYLORA_STANDIN_FAULT.", false});
    if (c->Progress) c->Progress(100);
    return kcOk;
}

STANDIN_EXPORT std::int32_t GetResults(std::int32_t Handle, char** Buffer, std::int32_t* Size)
{
    std::lock_guard<std::mutex> lock(gMutex);
    Calculation* c = Find(Handle);
    if (!c) return kcInvalidHandle;
    if (Fault("results-code")) return kcResultsNotRead;
    if (Fault("results-negative")) {
        if (Size) *Size = -1;
        return kcBufferTooSmall;
    }
    if (Fault("results-huge")) {
        if (Size) *Size = 2147483646;
        return kcBufferTooSmall;
    }
    try {
        if (!c->AnswerMade) {
            c->Answer = ResultTextInPlace(*c);
            if (Fault("results-cut")) c->Answer.resize(c->Answer.size() / 2);
            c->AnswerMade = true;
        }
        const std::int32_t code = CopyOut(c->Answer, Buffer, Size);
        if (code != kcBufferTooSmall) ForgetAnswer(*c);
        return code;
    } catch (...) {
        return kcResultsNotRead;
    }
}
