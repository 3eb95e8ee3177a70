// The run record of the kernel documents (status, exception text and the validation and run-time
// messages of a calculation) and its part serializer, element "Run":
//
//   <tns:Run Status="RunFailed"><tns2:ValidationMessages>
//     <tns2:ValidationMessage Text="..." RunAllowed="false"/></tns2:ValidationMessages></tns:Run>
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MKSerializerXMLBase.h"

class TKCalculationMessage {
public:
    void Assign(const TKCalculationMessage& Source) { *this = Source; }
    std::string Text;
    bool Aborted = false;
    bool RunAllowed = false;
};

// Owns its messages.
class TKCalculationMessageList {
public:
    // Appends Message (a new empty one when null) and returns it.
    virtual TKCalculationMessage* Add(std::unique_ptr<TKCalculationMessage> Message = nullptr);
    virtual ~TKCalculationMessageList();
    TKCalculationMessage& GetItem(int Index) const { return *items_.at(static_cast<std::size_t>(Index)); }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }
    // A new copy of each of Other's messages appended, in order.
    void AppendCopies(const TKCalculationMessageList& Other);
    // Some message has RunAllowed false / Aborted true.
    bool AnyRunNotAllowed() const;
    bool AnyAborted() const;

private:
    std::vector<std::unique_ptr<TKCalculationMessage>> items_;
};

class TKRun {
public:
    std::string Status;
    std::string Exception;
    std::string Callstack;
    TKCalculationMessageList ValidationMessages;
    TKCalculationMessageList RunTimeMessages;
};

class TKRunSerializeXML : public TKSerializerXMLBase {
public:
    TKRunSerializeXML();

    // Status when set; else "RunFailed" when a validation message forbids the run or a run-time
    // message aborted it, "Succeeded" otherwise.
    std::string GetStatus() const;
    void WriteToNode(pugi::xml_node Node) override;
    void ReadFromNode(pugi::xml_node Node) override;

    // Not owned.
    TKRun* Run = nullptr;

    TXMLSerializerField FStatus, FException, FCallstack, FValidationMessages, FValidationMessage,
        FValidationText, FRunAllowed, FRunTimeMessages, FRunTimeMessage, FRunTimeText, FAborted;
};
