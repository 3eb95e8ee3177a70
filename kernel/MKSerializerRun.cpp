/*
 * Keeps the messages of a calculation run and moves the run's record to and from XML. Status,
 * exception and call stack become attributes; each non-empty message list becomes a group element
 * with one child per message. Writing first settles the status from the messages when none is set,
 * while reading takes the status as stored and rebuilds both lists. The owner attaches the record
 * beforehand, and Prefix must match the document, since group names are built with it.
 */
#include "MKSerializerRun.h"

TKCalculationMessageList::~TKCalculationMessageList() = default;

// The list keeps ownership. The returned pointer stays valid while the list grows, because the
// vector moves only the unique_ptrs, and ends with Clear or the list itself.
TKCalculationMessage* TKCalculationMessageList::Add(std::unique_ptr<TKCalculationMessage> Message)
{
    if (!Message) Message = std::make_unique<TKCalculationMessage>();
    items_.push_back(std::move(Message));
    return items_.back().get();
}

void TKCalculationMessageList::AppendCopies(const TKCalculationMessageList& Other)
{
    const int n = Other.Count(); // appending a list to itself copies its messages once
    // Goes by index, not iterator, because Add may reallocate the vector when Other is this list.
    for (int i = 0; i < n; ++i)
        Add(std::make_unique<TKCalculationMessage>(Other.GetItem(i)));
}

// RunAllowed starts as false, so a message added without setting it counts as forbidding the run;
// an empty list gives false.
bool TKCalculationMessageList::AnyRunNotAllowed() const
{
    for (const auto& m : items_)
        if (!m->RunAllowed) return true;
    return false;
}

bool TKCalculationMessageList::AnyAborted() const
{
    for (const auto& m : items_)
        if (m->Aborted) return true;
    return false;
}

TKRunSerializeXML::TKRunSerializeXML()
{
    NamespaceURI = std::string(XmlNamespaceHost) + "/2008/RunDefinition";
    ElementName = "Run";
    NotFoundText = "No Run found";
    AddField(FStatus, "Status", xfString, xkAttribute, true);
    AddField(FException, "Exception", xfString, xkAttribute, false);
    AddField(FCallstack, "Callstack", xfString, xkAttribute, false);
    AddField(FValidationMessages, "ValidationMessages", xfString, xkElement, false);
    AddField(FValidationMessage, "ValidationMessage", xfString, xkElement, false);
    AddField(FValidationText, "Text", xfString, xkAttribute, true);
    AddField(FRunAllowed, "RunAllowed", xfBoolean, xkAttribute, true);
    AddField(FRunTimeMessages, "RunTimeMessages", xfString, xkElement, false);
    AddField(FRunTimeMessage, "RunTimeMessage", xfString, xkElement, false);
    AddField(FRunTimeText, "Text", xfString, xkAttribute, true);
    AddField(FAborted, "Aborted", xfBoolean, xkAttribute, true);
}

std::string TKRunSerializeXML::GetStatus() const
{
    // An explicit status wins over the messages. With an empty one, a single validation message
    // with RunAllowed false is enough for "RunFailed".
    if (!Run->Status.empty()) return Run->Status;
    if (Run->ValidationMessages.Count() > 0 && Run->ValidationMessages.AnyRunNotAllowed()) return "RunFailed";
    if (Run->RunTimeMessages.Count() > 0 && Run->RunTimeMessages.AnyAborted()) return "RunFailed";
    return "Succeeded";
}

void TKRunSerializeXML::WriteToNode(pugi::xml_node Node)
{
    if (!Run) throw EKSerializerXMLBase("No run record to write");
    // Stored in the record as well, so from then on GetStatus returns this text, and messages
    // added later do not change it until Status is cleared.
    Run->Status = GetStatus();
    WriteField(Node, FStatus, Run->Status);
    WriteField(Node, FException, Run->Exception);
    WriteField(Node, FCallstack, Run->Callstack);
    if (Run->ValidationMessages.Count() > 0) {
        pugi::xml_node group = XmlAppendChild(Node, Prefix + FValidationMessages.Name);
        for (int i = 0; i < Run->ValidationMessages.Count(); ++i) {
            const TKCalculationMessage& m = Run->ValidationMessages.GetItem(i);
            pugi::xml_node item = XmlAppendChild(group, Prefix + FValidationMessage.Name);
            WriteField(item, FValidationText, m.Text);
            WriteField(item, FRunAllowed, m.RunAllowed);
        }
    }
    if (Run->RunTimeMessages.Count() > 0) {
        pugi::xml_node group = XmlAppendChild(Node, Prefix + FRunTimeMessages.Name);
        for (int i = 0; i < Run->RunTimeMessages.Count(); ++i) {
            const TKCalculationMessage& m = Run->RunTimeMessages.GetItem(i);
            pugi::xml_node item = XmlAppendChild(group, Prefix + FRunTimeMessage.Name);
            WriteField(item, FRunTimeText, m.Text);
            WriteField(item, FAborted, m.Aborted);
        }
    }
}

void TKRunSerializeXML::ReadFromNode(pugi::xml_node Node)
{
    if (!Run) throw EKSerializerXMLBase("No run record to read into");
    Run->Status = ReadString(Node, FStatus);
    Run->Exception = ReadString(Node, FException);
    Run->Callstack = ReadString(Node, FCallstack);
    // Cleared before the search, so a node without the group yields an empty list and a second
    // read does not double the messages.
    Run->ValidationMessages.Clear();
    if (pugi::xml_node group = XmlFindNode(Node, Prefix + FValidationMessages.Name)) {
        for (pugi::xml_node child : group.children()) {
            // White space and comments are skipped; an element counts as a message whatever its
            // name.
            if (child.type() != pugi::node_element) continue;
            TKCalculationMessage* m = Run->ValidationMessages.Add();
            m->Text = ReadString(child, FValidationText);
            m->RunAllowed = ReadBoolean(child, FRunAllowed);
        }
    }
    Run->RunTimeMessages.Clear();
    if (pugi::xml_node group = XmlFindNode(Node, Prefix + FRunTimeMessages.Name)) {
        for (pugi::xml_node child : group.children()) {
            if (child.type() != pugi::node_element) continue;
            TKCalculationMessage* m = Run->RunTimeMessages.Add();
            m->Text = ReadString(child, FRunTimeText);
            m->Aborted = ReadBoolean(child, FAborted);
        }
    }
}
