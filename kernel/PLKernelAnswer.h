// The kernel's answer read a piece at a time. The answer is the whole input document with the Run
// and Output parts filled in; the program needs the run record, the messages and the output part,
// never the echo of its own input, which is as large as the project. The filter copies the answer
// except the echoed Input element, checking as it passes that the echo is well-formed markup (tags
// that nest and close, quoted attribute values, comments, CDATA, processing instructions), so that
// a cut or damaged answer fails as it did when the whole text was parsed.
//
//   TPLKernelAnswerFilter filter;
//   filter.Feed(piece1); filter.Feed(piece2); ...
//   std::string kept = filter.Finish();        // the answer without its Input element
//
// The element left out is the first, in document order, whose name is "tns:Input" with letter
// case ignored: the one the document's Input part reads. A fault raises EKXmlError "<reason> at
// offset <n>" (the offset in the whole answer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TPLKernelAnswerFilter {
public:
    void Feed(std::string_view Piece);
    // The kept text; EKXmlError when the answer ended inside markup or inside the echo.
    std::string Finish();
    // The bytes fed so far.
    std::uint64_t Offset() const { return offset_; }

private:
    enum class TState : std::uint8_t {
        Text,    // character data
        Open,    // after '<'
        Bang,    // after "<!"
        Comment, // inside "<!--"
        CData,   // inside "<![CDATA["
        Declare, // inside another "<!...>"
        Pi,      // inside "<?"
        Name,    // the name of a start or end tag
        Tag,     // the rest of a start or end tag
        Quote,   // an attribute value
    };
    void Put(char C)
    {
        if (skipDepth_ < 0) kept_.push_back(C);
    }
    void Put(std::string_view S)
    {
        if (skipDepth_ < 0) kept_.append(S);
    }
    [[noreturn]] void Fail(const std::string& Reason) const;
    void NameDone();
    void TagDone(bool Empty);

    std::string kept_;
    std::uint64_t offset_ = 0;
    TState state_ = TState::Text;
    std::string name_;              // the tag name being read
    std::string bang_;              // what follows "<!" until it tells the kind
    bool endTag_ = false;           // the tag being read is an end tag
    bool slash_ = false;            // the last character of a start tag was '/'
    char quote_ = 0;                // the quote of the attribute value being read
    int tail_ = 0;                  // characters of a closing "-->", "]]>" or "?>" matched so far
    int depth_ = 0;                 // open elements
    int skipDepth_ = -1;            // the depth outside the echo while it is being left out; -1: copying
    bool skipped_ = false;          // the echo has been met
    bool held_ = false;             // the '<' of the tag being read is not yet copied
    std::vector<std::string> open_; // names of the open elements
};
