/*
 * Builds a rapidjson document through a filter that counts open arrays and objects. The reader
 * sends its events to the filter, which hands them on to the document, and an event that returns
 * false ends the parse. parseJson then forms its answer from the reader's result and the filter's
 * flag.
 */
#include "engine/content/JsonParse.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

namespace engine {
namespace {

// Forwards the reader's events to the document and stops the parse when an array or object
// opens beyond the allowed depth.
class DepthLimit {
public:
    DepthLimit(rapidjson::Document& document, int maxDepth)
        : document_(document), maxDepth_(maxDepth) {}

    bool tooDeep() const { return tooDeep_; }

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned u) { return document_.Uint(u); }
    bool Int64(std::int64_t i) { return document_.Int64(i); }
    bool Uint64(std::uint64_t u) { return document_.Uint64(u); }
    bool Double(double d) { return document_.Double(d); }
    // The parse flags used here do not lead to this call, but the reader's template needs the
    // handler to have it.
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) {
        return document_.RawNumber(s, n, copy);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) {
        return document_.String(s, n, copy);
    }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return document_.Key(s, n, copy); }
    // open() is tested first, so a container that is too deep is not started in the document.
    bool StartObject() { return open() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return open() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

private:
    bool open() {
        // With a limit of 2, [[1]] passes and [[[1]]] stops at the third bracket. Siblings do not
        // add up, since each end event counts back down.
        if (++depth_ > maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        return true;
    }

    rapidjson::Document& document_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

bool parseJson(std::string_view text, rapidjson::Document& document, std::string& error,
               int maxDepth) {
    DepthLimit limit(document, maxDepth);
    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document&) {
        // The stream is bounded by the size, so the text needs no terminating zero. The wrapper
        // around it skips a UTF-8 byte order mark.
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        rapidjson::Reader reader;
        // Kept outside the lambda because Populate does not hand the parse result back.
        result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, limit);
        return !result.IsError();
    };
    document.SetNull();
    // Populate takes over the built value only when generate returns true.
    document.Populate(generate);
    if (!result.IsError()) {
        return true;
    }
    document.SetNull();
    // To the reader a refused event is just a terminated parse, so the flag is what allows a
    // message that names the depth.
    if (limit.tooDeep()) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels (at offset " +
                std::to_string(result.Offset()) + ")";
    } else {
        error = std::string(rapidjson::GetParseError_En(result.Code())) + " (at offset " +
                std::to_string(result.Offset()) + ")";
    }
    return false;
}

}  // namespace engine
