#include "readers/3ds/studio_reader.h"

#include <cstring>

namespace {

// The chunks read; every other is passed over whole.
constexpr uint16_t kMain = 0x4D4D, kVersion = 0x0002, kEditor = 0x3D3D, kMeshVersion = 0x3D3E, kKeyframer = 0xB000;
constexpr uint16_t kObject = 0x4000, kTriangleMesh = 0x4100, kVertexList = 0x4110, kFaceList = 0x4120;

constexpr size_t kHeaderBytes = 6;     // a chunk's id and length
constexpr size_t kVertexBytes = 12;    // x, y, z
constexpr size_t kFaceBytes = 8;       // three corners and the flags
constexpr size_t kVersionOffset = 28;  // the low byte of the mesh version

// One chunk: its id and the bytes after its header, up to its end.
struct Chunk {
    uint16_t id;
    ByteSpan content;
};

// Takes the chunk that starts at the cursor. A length that ends the chunk
// inside its own header or past its container counts as running out of data,
// so every step moves forward and no read leaves the container.
bool TakeChunk(ByteCursor& container, Chunk& chunk) {
    const size_t start = container.Position();
    uint32_t length = 0;
    if (!container.ReadLe16(chunk.id) || !container.ReadLe32(length)) return false;
    if (length < kHeaderBytes || length - kHeaderBytes > container.Remaining()) return false;
    chunk.content = container.Bytes().subspan(start + kHeaderBytes, length - kHeaderBytes);
    return container.Skip(length - kHeaderBytes);
}

// The vertices and faces a walk appends, or only counts: a counting walk
// over the chunk headers first lets the model be sized once. The appending
// walk tells `input` how far it has come after each list.
class MeshWalk {
public:
    MeshWalk(ModelGeometry& model, const InputSource* input) : model_(model), countOnly_(!input), input_(input) {}

    size_t VertexCount() const { return vertexCount_; }
    size_t FaceCount() const { return faceCount_; }

    // The input is read as a main chunk whatever its id; bytes after it are
    // never looked at.
    bool ReadMain(ByteSpan input) {
        ByteCursor cursor(input);
        Chunk main;
        if (!TakeChunk(cursor, main)) return false;
        return Walk(main.content, [this](const Chunk& chunk) { return chunk.id == kEditor ? ReadEditor(chunk.content) : true; });
    }

private:
    // Calls `handle` for each sub-chunk in file order; false as soon as the
    // data runs out.
    template <typename Handle>
    static bool Walk(ByteSpan content, Handle handle) {
        ByteCursor cursor(content);
        Chunk chunk;
        while (!cursor.AtEnd()) {
            if (!TakeChunk(cursor, chunk) || !handle(chunk)) return false;
        }
        return true;
    }

    bool ReadEditor(ByteSpan content) {
        return Walk(content, [this](const Chunk& chunk) { return chunk.id == kObject ? ReadObject(chunk.content) : true; });
    }

    bool ReadObject(ByteSpan content) {
        // The name runs up to and including its zero byte; an object whose
        // chunk holds none is passed over.
        const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(content.data(), 0, content.size()));
        if (!zero) return true;
        return Walk(content.subspan(size_t(zero - content.data()) + 1),
                    [this](const Chunk& chunk) { return chunk.id == kTriangleMesh ? ReadTriangleMesh(chunk.content) : true; });
    }

    bool ReadTriangleMesh(ByteSpan content) {
        return Walk(content, [this](const Chunk& chunk) {
            if (chunk.id == kVertexList) return ReadVertexList(chunk.content);
            if (chunk.id == kFaceList) return ReadFaceList(chunk.content);
            return true;
        });
    }

    bool ReadVertexList(ByteSpan content) {
        size_t count = 0;
        const bool read = ReadList(content, kVertexBytes, count, [this](const uint8_t* record) {
            AppendVertex(model_, {LoadLeFloat(record), LoadLeFloat(record + 4), LoadLeFloat(record + 8)});
        });
        vertexBase_ += lastVertexCount_;
        lastVertexCount_ = int32_t(count);
        vertexCount_ += count;
        return read;
    }

    // A face list refers to the vertex list read most recently, whichever
    // object holds it. Its flags and its own sub-chunks are not read.
    bool ReadFaceList(ByteSpan content) {
        size_t count = 0;
        const bool read = ReadList(content, kFaceBytes, count, [this](const uint8_t* record) {
            int32_t* corners = AppendFaceCorners(model_, 3, -1);
            corners[0] = vertexBase_ + LoadLe16(record);
            corners[1] = vertexBase_ + LoadLe16(record + 2);
            corners[2] = vertexBase_ + LoadLe16(record + 4);
        });
        faceCount_ += count;
        return read;
    }

    // A list: a 16-bit count, then that many records of `recordBytes`; false
    // when the chunk holds fewer. An appending walk hands each record to
    // `append`, then tells the input how far it has come.
    template <typename Append>
    bool ReadList(ByteSpan content, size_t recordBytes, size_t& count, Append append) const {
        ByteCursor cursor(content);
        uint16_t stated = 0;
        ByteSpan records;
        if (!cursor.ReadLe16(stated) || !cursor.Take(size_t(stated) * recordBytes, records)) return false;
        count = stated;
        if (countOnly_) return true;
        for (size_t offset = 0; offset < records.size(); offset += recordBytes) append(records.data() + offset);
        input_->Passed(uint64_t(records.data() + records.size() - input_->bytes.data()));
        return true;
    }

    ModelGeometry& model_;
    bool countOnly_;
    const InputSource* input_;
    size_t vertexCount_ = 0;
    size_t faceCount_ = 0;
    int32_t vertexBase_ = 0;       // vertices of all lists before the latest one
    int32_t lastVertexCount_ = 0;  // the count of the latest vertex list
};

}  // namespace

// The main chunk begins with the version, the editor or the keyframer. Where
// the editor's first sub-chunk is the mesh version (3D Studio's usual
// layout puts its value at byte 28), versions below 2 are refused; editors
// that begin otherwise (a master scale, a material) have no such byte.
bool Recognize3ds(const RecognitionInput& input) {
    const ByteSpan head = input.head;
    if (head.size() <= kVersionOffset || LoadLe16(head.data()) != kMain) return false;
    const uint16_t first = LoadLe16(head.data() + 6);
    if (first != kVersion && first != kEditor && first != kKeyframer) return false;
    const bool meshVersionAt28 = LoadLe16(head.data() + 16) == kEditor && LoadLe16(head.data() + 22) == kMeshVersion;
    return !meshVersionAt28 || int8_t(head[kVersionOffset]) >= 2;
}

bool Read3dsModel(const InputSource& input, ModelGeometry& model) {
    // Every list counted lies inside the input, so the sizes are bounded by it.
    MeshWalk counting(model, nullptr);
    if (!counting.ReadMain(input.bytes)) return false;
    ReserveModel(model, counting.VertexCount(), counting.FaceCount(), 3 * size_t(counting.FaceCount()));
    return MeshWalk(model, &input).ReadMain(input.bytes);
}
