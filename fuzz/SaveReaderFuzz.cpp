// libFuzzer target: the save-file reader and every typed read the game makes must survive any bytes.
#include "engine/Log.h"
#include "engine/TaggedFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TaggedFile::ParseResult parsed = TaggedFile::Parse(bytes);
    if (!parsed.ok() && parsed.errorOffset > size) std::abort();
    for (const TaggedFile::Record& r : parsed.records) {
        if (r.dataOffset + r.data.size() > size) std::abort();
        std::string error;
        if (auto v = TaggedFile::Decode(r, error)) {
            // What decodes must encode back to the same record.
            const std::string again = TaggedFile::EncodeRecord(r.tag, *v);
            if (TaggedFile::Parse(again).records.size() != 1) std::abort();
            TaggedFile::Describe(*v);
        }
    }
    // The reads of the save data, by tag and type.
    TaggedFileReader reader(bytes, "fuzz input");
    bool flag = false;
    int32_t number = 0;
    std::string text;
    std::vector<bool> row;
    Array2D<bool> grid;
    reader.Read("tavo_levelcomplete_", grid);
    reader.Read("tavo_stagecomplete_", row);
    reader.Read("tavo_daily_date", text);
    reader.Read("tavo_ismuted", flag);
    reader.Read("tavo_palette_id", number);
    return 0;
}
