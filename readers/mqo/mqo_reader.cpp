#include "readers/mqo/mqo_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/io/line_pieces.h"
#include "core/io/text_input.h"
#include "readers/mqo/mqo_lines.h"
#include "readers/mqo/mqo_mirror.h"

namespace {

constexpr std::string_view kSignature = "Metasequoia Document";
constexpr size_t kLineChars = 255;  // the format's tools read lines into 256 bytes
constexpr size_t kRawVertexBytes = 12;
constexpr size_t kShortestVertexLine = 6;  // "0 0 0\n"
constexpr size_t kShortestFaceLine = 11;   // "3 V(0 1 2)\n"

enum class Chunk { TopLevel, Vertex, BinaryVertex, Face, Material };

// A line is C text: it ends at its first zero byte.
std::string_view UpToZero(std::string_view text) {
    const size_t zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

// The document's materials: as many as the "Material" line declares, their
// colours filled in line by line.
class MaterialTable {
public:
    void Reset(int32_t declared) {
        declared_ = declared > 0 ? declared : 0;
        colors_.clear();
    }
    // A material line beyond the declared count is ignored.
    void AddLine(std::string_view line) {
        if (int64_t(colors_.size()) >= declared_) return;
        colors_.emplace_back();
        ParseMaterialColor(line, colors_.back());
    }
    // The colour of a declared material; one whose line is missing is black.
    std::optional<RgbColor> Find(int32_t index) const {
        if (index < 0 || index >= declared_) return std::nullopt;
        return size_t(index) < colors_.size() ? colors_[size_t(index)] : RgbColor{};
    }

private:
    int32_t declared_ = 0;
    std::vector<RgbColor> colors_;
};

class DocumentReader {
public:
    DocumentReader(const InputSource& input, ModelGeometry& model)
        : input_(input), bytes_(input.bytes), lines_(input.bytes, kLineChars, !input.fromFile), model_(model) {}

    void Run() {
        std::string_view piece;
        while (lines_.Next(piece)) {
            HandleLine(UpToZero(piece));
            input_.Passed(lines_.Position());
        }
        FinishObject();
    }

private:
    void HandleLine(std::string_view line) {
        const std::string_view token = FirstToken(line);
        if (token.empty()) return;
        if (token[0] == '}') {
            chunk_ = Chunk::TopLevel;
            return;
        }
        switch (chunk_) {
            case Chunk::TopLevel: HandleTopLevel(line, token); break;
            case Chunk::Vertex:
                ParseVertexLine(line, current_);
                AppendVertex(model_, current_);
                break;
            case Chunk::BinaryVertex:
                if (token == "Vector") ReadRawVertices(ParseCountAfterToken(line).value_or(0));
                break;
            case Chunk::Face: HandleFace(line); break;
            case Chunk::Material: materials_.AddLine(line); break;
        }
    }

    void HandleTopLevel(std::string_view line, std::string_view token) {
        if (token == "Object") {
            FinishObject();
            objectBase_ = model_.VertexCount();
            objectFirstFace_ = model_.faces.size();
            mirror_ = 0;
            mirrorAxes_ = kMirrorX;
        } else if (token == "mirror") {
            mirror_ = ParseCountAfterToken(line).value_or(0);
        } else if (token == "mirror_axis") {
            mirrorAxes_ = ParseCountAfterToken(line).value_or(0);
        } else if (token == "vertex") {
            ReserveModel(model_, DeclaredCount(line, kShortestVertexLine), 0, 0);
            chunk_ = Chunk::Vertex;
        } else if (token == "BVertex") {
            chunk_ = Chunk::BinaryVertex;
        } else if (token == "face") {
            const size_t faces = DeclaredCount(line, kShortestFaceLine);
            ReserveModel(model_, 0, faces, 3 * faces);
            chunk_ = Chunk::Face;
        } else if (token == "Material") {
            materials_.Reset(ParseMaterialCount(line).value_or(0));
            chunk_ = Chunk::Material;
        }
    }

    // The count a chunk line declares is only a hint for sizing the model: no
    // more than the rest of the input can hold is taken from it.
    size_t DeclaredCount(std::string_view line, size_t shortestLine) const {
        const int32_t declared = ParseCountAfterToken(line).value_or(0);
        const size_t room = (bytes_.size() - lines_.Position()) / shortestLine;
        return declared > 0 ? std::min(size_t(declared), room) : 0;
    }

    // The records follow the "Vector" line's line feed directly. A count
    // beyond the input takes the whole records there are and ends the input.
    void ReadRawVertices(int32_t count) {
        if (count < 1) return;
        size_t position = lines_.Position();
        const size_t present = (bytes_.size() - position) / kRawVertexBytes;
        const size_t records = size_t(count) < present ? size_t(count) : present;
        ReserveModel(model_, records, 0, 0);
        for (size_t i = 0; i < records; ++i, position += kRawVertexBytes) {
            const uint8_t* record = bytes_.data() + position;
            current_ = {LoadLeFloat(record), LoadLeFloat(record + 4), LoadLeFloat(record + 8)};
            AppendVertex(model_, current_);
        }
        lines_.SetPosition(records == size_t(count) ? position : bytes_.size());
    }

    // A face of any number of corners; a corner repeated next to itself
    // counts once, and a face left with fewer than three is passed over, as
    // is one whose index list does not parse (rather than drawn with made-up
    // corners).
    void HandleFace(std::string_view line) {
        const int32_t count = ParseFaceCornerCount(line).value_or(0);
        // No line holds more indices than half its characters.
        if (count < 3 || size_t(count) > kLineChars / 2) return;
        corners_.resize(size_t(count));
        if (!ParseFaceIndices(line, count, corners_.data())) return;
        size_t kept = 0;
        for (int32_t index : corners_) {
            const int32_t corner = Absolute(index);
            if (kept == 0 || corners_[kept - 1] != corner) corners_[kept++] = corner;
        }
        while (kept > 1 && corners_[kept - 1] == corners_[0]) --kept;
        if (kept < 3) return;
        // A material that the table does not hold leaves the face in the
        // object colour.
        int32_t materialIndex = ParseFaceMaterial(line).value_or(-1);
        const std::optional<RgbColor> color = materials_.Find(materialIndex);
        if (!color) materialIndex = -1;
        AppendFace(model_, std::span<const int32_t>(corners_.data(), kept), materialIndex, color.value_or(RgbColor{}));
    }

    // An object drawn mirrored gets its reflections once all of it is read.
    void FinishObject() {
        if (mirror_ != 0) AddMirrorImages(model_, size_t(objectBase_), objectFirstFace_, mirrorAxes_);
        mirror_ = 0;
    }

    // An index that leaves the int32 range names no vertex either; the frame
    // drops faces that name none.
    int32_t Absolute(int32_t index) const {
        const int64_t absolute = int64_t(index) + objectBase_;
        return absolute >= 0 && absolute <= INT32_MAX ? int32_t(absolute) : -1;
    }

    const InputSource& input_;
    ByteSpan bytes_;
    LinePieceReader lines_;
    ModelGeometry& model_;
    Chunk chunk_ = Chunk::TopLevel;
    int32_t objectBase_ = 0;
    size_t objectFirstFace_ = 0;
    int32_t mirror_ = 0;             // the object's "mirror": 0 off, else on
    int32_t mirrorAxes_ = kMirrorX;  // its "mirror_axis", x unless it says
    std::vector<int32_t> corners_;   // of the face being read
    MaterialTable materials_;
    Point3f current_{0, 0, 0};
};

}  // namespace

bool RecognizeMqo(const RecognitionInput& input) {
    const std::string_view head = AsText(input.head);
    const size_t end = head.find_first_of(std::string_view("\r\n\0", 3));
    return head.substr(0, end) == kSignature;
}

bool ReadMqoModel(const InputSource& input, ModelGeometry& model) {
    DocumentReader(input, model).Run();
    return true;
}
