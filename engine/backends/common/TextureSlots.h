#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Texture.h"

namespace engine {

// What a drawing backend keeps for each engine texture it uploaded (a GPU texture and
// whatever it derives from it), found again through the texture's backend slot, so later
// frames need no lookup. An entry is released when its texture goes away, and its place
// goes to the next texture; the table's end releases every entry.
//
// The slot holds this table's generation above the entry's index: a texture that outlived
// an earlier table (tests open several windows) gets a new entry instead of one that was
// freed. The newest table is the one in charge: it alone hears of textures going away.
template <typename Entry>
class TextureSlots {
public:
    // Frees what an entry holds.
    using Release = void (*)(Entry&);

    explicit TextureSlots(Release release) : release_(release), generation_(nextGeneration()) {
        active_ = this;
        setTextureReleaseHook(&TextureSlots::onTextureReleased);
    }
    ~TextureSlots() {
        for (Entry& entry : entries_) {
            release_(entry);
        }
        if (active_ == this) {
            active_ = nullptr;
            setTextureReleaseHook(nullptr);
        }
    }
    TextureSlots(const TextureSlots&) = delete;
    TextureSlots& operator=(const TextureSlots&) = delete;

    // The texture's entry; on its first use with this table, the one `make` answers.
    template <typename Make>
    Entry& entryFor(const Texture& texture, Make&& make) {
        const std::uintptr_t slot = texture.getBackendSlot();
        if (slot != 0 && slot >> kIndexBits == generation_) {
            return entries_[slot & kIndexMask];
        }
        Entry entry = std::forward<Make>(make)();
        std::size_t index = entries_.size();
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
            entries_[index] = std::move(entry);
        } else {
            entries_.push_back(std::move(entry));
        }
        // The slot is written from draw commands, which hold textures as const: it is the
        // one field of a texture that belongs to the backend.
        const_cast<Texture&>(texture).setBackendSlot(generation_ << kIndexBits | index);
        return entries_[index];
    }

    // Every entry, those of textures gone as Entry{} until their place is taken.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    // Pointers are 32 bits in the browser: there the index gets 20 of them (a million
    // textures) and the generation the 12 above (4095 tables before it wraps).
    static constexpr int kSlotBits = static_cast<int>(sizeof(std::uintptr_t)) * 8;
    static constexpr int kIndexBits = kSlotBits == 64 ? 32 : 20;
    static constexpr std::uintptr_t kIndexMask = (std::uintptr_t{1} << kIndexBits) - 1;
    static constexpr std::uintptr_t kGenerations =
        (std::uintptr_t{1} << (kSlotBits - kIndexBits)) - 1;

    static std::uintptr_t nextGeneration() {
        static std::uintptr_t generation = 0;
        generation = generation % kGenerations + 1;  // never 0: a slot of 0 is none
        return generation;
    }

    static void onTextureReleased(Texture& texture) {
        TextureSlots* table = active_;
        const std::uintptr_t slot = texture.getBackendSlot();
        if (table == nullptr || slot >> kIndexBits != table->generation_) {
            return;
        }
        const std::size_t index = slot & kIndexMask;
        if (index < table->entries_.size()) {
            table->release_(table->entries_[index]);
            table->entries_[index] = Entry{};
            table->free_.push_back(index);
        }
        texture.setBackendSlot(0);
    }

    static inline TextureSlots* active_ = nullptr;
    Release release_;
    std::uintptr_t generation_;
    std::vector<Entry> entries_;
    std::vector<std::size_t> free_;
};

}  // namespace engine
