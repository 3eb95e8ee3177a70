/*
 * Runs a small state machine over the answer. Its whole state lives in members, so a piece may end
 * anywhere, even inside a tag name. Feed drives it; NameDone decides, once a tag name is complete,
 * whether the echo starts, and TagDone keeps the stack of open names and ends the omission. Copied
 * text passes through Put, which drops it while skipDepth_ is not negative, so the markup checks
 * go on while copying is off. Finish must follow the last piece, because a cut answer is noticed
 * there.
 */
#include "PLKernelAnswer.h"

#include <cstring>

#include "MKXML.h"

namespace {

// The element of the document's Input part (TPLDataInputSerializeXML), prefixed as the document
// reads it.
constexpr std::string_view kEchoName = "tns:Input";

bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

} // namespace

void TPLKernelAnswerFilter::Fail(const std::string& Reason) const
{
    throw EKXmlError(Reason + " at offset " + std::to_string(offset_));
}

void TPLKernelAnswerFilter::NameDone()
{
    // A start tag stores its first character before it enters the Name state, so the name can be
    // empty only for an end tag such as "</>".
    if (name_.empty()) Fail("Error parsing start element tag");
    if (!endTag_ && !skipped_ && skipDepth_ < 0 && XmlSameText(name_, kEchoName)) {
        // The echo and everything in it stay out of the kept text.
        skipped_ = true;
        // The element itself is not yet counted in depth_. With the echo directly under the root,
        // depth_ is 1 here, rises to 2 at the end of its start tag and is back at 1 when its end
        // tag has been read.
        skipDepth_ = depth_;
    }
    Put(endTag_ ? "</" : "<");
    Put(name_);
    held_ = false;
    slash_ = false;
    state_ = TState::Tag;
}

void TPLKernelAnswerFilter::TagDone(bool Empty)
{
    state_ = TState::Text;
    if (endTag_) {
        // Names must match exactly here, letter case included, although the echo is recognised
        // without regard to case.
        if (open_.empty() || open_.back() != name_) Fail("Start-end tags mismatch");
        open_.pop_back();
        --depth_;
    } else if (!Empty) {
        open_.push_back(name_);
        ++depth_;
        return;
    }
    // An empty element never raises depth_, so "<tns:Input/>" ends the omission at once.
    if (skipDepth_ >= 0 && depth_ == skipDepth_) skipDepth_ = -1;
}

void TPLKernelAnswerFilter::Feed(std::string_view Piece)
{
    std::size_t i = 0;
    while (i < Piece.size()) {
        if (state_ == TState::Text) {
            // Character data up to the next markup, copied (or passed over) at once.
            const void* lt = std::memchr(Piece.data() + i, '<', Piece.size() - i);
            const std::size_t end =
                lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - Piece.data()) : Piece.size();
            Put(Piece.substr(i, end - i));
            offset_ += end - i;
            i = end;
            if (!lt) break;
            state_ = TState::Open;
            // The '<' waits because the tag may be the echo; NameDone writes or drops it once the
            // name is known.
            held_ = true;
            ++offset_;
            ++i;
            continue;
        }
        const char c = Piece[i];
        switch (state_) {
        case TState::Text:
            break;
        case TState::Open:
            if (c == '/') {
                endTag_ = true;
                name_.clear();
                state_ = TState::Name;
            } else if (c == '!') {
                Put("<!");
                held_ = false;
                bang_.clear();
                state_ = TState::Bang;
            } else if (c == '?') {
                Put("<?");
                held_ = false;
                tail_ = 0;
                state_ = TState::Pi;
            } else if (IsSpace(c) || c == '>') {
                Fail("Error parsing start element tag");
            } else {
                endTag_ = false;
                name_.assign(1, c);
                state_ = TState::Name;
            }
            break;
        case TState::Bang: {
            Put(c);
            bang_.push_back(c);
            // The dashes of the opener do not count towards the end, so "<!-->" leaves the comment
            // open.
            tail_ = 0;
            const std::string_view comment = "--", cdata = "[CDATA[";
            if (bang_ == comment) {
                state_ = TState::Comment;
            } else if (bang_ == cdata) {
                state_ = TState::CData;
            } else if (comment.substr(0, bang_.size()) != bang_ && cdata.substr(0, bang_.size()) != bang_) {
                // Neither opener can still match: "<!D" goes to Declare at once, while "<!-" and
                // "<![CD" wait for more characters.
                state_ = c == '>' ? TState::Text : TState::Declare;
            }
            break;
        }
        case TState::Comment:
            Put(c);
            if (c == '-') {
                // Capped at 2 so that extra dashes still close the comment, as in "--->".
                if (tail_ < 2) ++tail_;
            } else if (c == '>' && tail_ == 2) {
                state_ = TState::Text;
            } else {
                tail_ = 0;
            }
            break;
        case TState::CData:
            Put(c);
            if (c == ']') {
                if (tail_ < 2) ++tail_;
            } else if (c == '>' && tail_ == 2) {
                state_ = TState::Text;
            } else {
                tail_ = 0;
            }
            break;
        case TState::Declare:
            Put(c);
            if (c == '>') state_ = TState::Text;
            break;
        case TState::Pi:
            Put(c);
            if (c == '>' && tail_ == 1) state_ = TState::Text;
            tail_ = c == '?' ? 1 : 0;
            break;
        case TState::Name:
            if (IsSpace(c) || c == '/' || c == '>') {
                NameDone();
                continue; // the character ends the name and belongs to the tag
            }
            if (c == '<' || c == '"' || c == '\'' || c == '=') Fail("Error parsing start element tag");
            name_.push_back(c);
            break;
        case TState::Tag:
            // Copied before TagDone runs, so the closing '>' of the echo is still dropped with it.
            Put(c);
            if (c == '>') {
                TagDone(!endTag_ && slash_);
            } else if (c == '"' || c == '\'') {
                if (endTag_) Fail("Start-end tags mismatch");
                quote_ = c;
                slash_ = false;
                state_ = TState::Quote;
            } else if (c == '<') {
                Fail("Error parsing start element tag");
            } else if (c == '/') {
                if (endTag_) Fail("Start-end tags mismatch");
                slash_ = true;
            } else if (!IsSpace(c)) {
                if (endTag_) Fail("Start-end tags mismatch");
                slash_ = false;
            }
            break;
        case TState::Quote:
            Put(c);
            if (c == quote_)
                state_ = TState::Tag;
            else if (c == '<')
                Fail("Error parsing attribute value");
            break;
        }
        ++offset_;
        ++i;
    }
}

// Moves the kept text out and does not reset the state, so one filter serves one answer.
std::string TPLKernelAnswerFilter::Finish()
{
    if (state_ != TState::Text || held_) Fail("The answer ends inside a tag");
    if (skipDepth_ >= 0) Fail("The answer ends inside its Input part");
    if (!open_.empty()) Fail("Start-end tags mismatch: the document element is not closed");
    return std::move(kept_);
}
