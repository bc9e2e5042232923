#include "readers/ply/ply_parser.h"

#include <cstdarg>
#include <cstring>
#include <new>

#include "core/io/file_path.h"
#include "readers/ply/ply_parser_state.h"

namespace {

constexpr size_t kMaxWordLength = 255;
constexpr size_t kMaxLineLength = 1023;

void WriteToStandardError(const char* message) { std::fprintf(stderr, "ply: %s\n", message); }

bool ReportToken(const PlyParser& parser, PlyTokenResult result) {
    if (result == PlyTokenResult::kEndOfFile) ReportPlyError(parser.reporter, "Unexpected end of file");
    if (result == PlyTokenResult::kTooLarge) ReportPlyError(parser.reporter, "Token too large");
    return result == PlyTokenResult::kOk;
}

PlyProperty* FindProperty(PlyParser* parser, const char* elementName, const char* propertyName) {
    if (!parser || !elementName || !propertyName) return nullptr;
    for (PlyElement& element : parser->elements) {
        if (element.name != elementName) continue;
        for (PlyProperty& property : element.properties) {
            if (property.name == propertyName) return &property;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace

void ReportPlyError(PlyErrorReporter reporter, const char* message) {
    (reporter ? reporter : WriteToStandardError)(message);
}

void ReportPlyError(const PlyParser& parser, const char* format, ...) {
    char message[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    ReportPlyError(parser.reporter, message);
}

bool ReadPlyWord(PlyParser& parser, PlyWord& word) {
    char separator = 0;
    if (!ReportToken(parser, parser.input.ReadWord(word.text, separator))) return false;
    if (word.text.size() > kMaxWordLength) {
        ReportPlyError(parser.reporter, "Word too long");
        return false;
    }
    word.endsLine = separator == '\n';
    word.endsWithReturn = separator == '\r';
    return true;
}

bool ReadPlyLine(PlyParser& parser, std::string_view& line) {
    if (!ReportToken(parser, parser.input.ReadLine(line))) return false;
    if (line.size() > kMaxLineLength) {
        ReportPlyError(parser.reporter, "Line too long");
        return false;
    }
    return true;
}

PlyParser* OpenPly(const PlySource& source, PlyErrorReporter reporter) {
    std::FILE* file = source.stream;
    const bool ownsFile = source.path != nullptr;
    if (ownsFile) {
        file = std::fopen(source.path, "rb");
        if (!file) {
            ReportPlyError(reporter, "Unable to open file");
            return nullptr;
        }
    }
    const uint64_t totalBytes = file ? FileStreamBytes(file) : uint64_t(source.imageBytes);
    PlyParser* parser = new (std::nothrow)
        PlyParser(PlyInput::Source{file, ownsFile, source.image, source.imageBytes, source.progress}, totalBytes,
                  reporter);
    if (!parser) {
        if (ownsFile) std::fclose(file);
        ReportPlyError(reporter, "Out of memory");
        return nullptr;
    }
    const auto fail = [&](const char* message) -> PlyParser* {
        ReportPlyError(reporter, message);
        delete parser;
        return nullptr;
    };
    uint8_t magic[4];
    if (parser->input.ReadRaw(magic, sizeof magic) < sizeof magic) return fail("Error reading from file");
    if (std::memcmp(magic, "ply\n", sizeof magic) != 0) return fail("Not a PLY file. Expected magic number 'ply\\n'");
    return parser;
}

int32_t SetPlyReadCallback(PlyParser* parser, const char* elementName, const char* propertyName,
                           PlyReadCallback callback, void* pointerDatum, int32_t integerDatum) {
    PlyProperty* property = FindProperty(parser, elementName, propertyName);
    if (!property) return 0;
    property->callback = callback;
    property->pointerDatum = pointerDatum;
    property->integerDatum = integerDatum;
    for (const PlyElement& element : parser->elements) {
        if (element.name == elementName) return element.count;
    }
    return 0;
}

void ClosePly(PlyParser* parser) { delete parser; }

const std::vector<PlyElement>& GetPlyElements(const PlyParser* parser) { return parser->elements; }
const std::vector<std::string>& GetPlyComments(const PlyParser* parser) { return parser->comments; }
const std::vector<std::string>& GetPlyObjInfos(const PlyParser* parser) { return parser->objInfos; }
uint64_t GetPlyInputBytes(const PlyParser* parser) { return parser->inputBytes; }
