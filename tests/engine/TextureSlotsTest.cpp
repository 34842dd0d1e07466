// The table in which a drawing backend finds what it uploaded for each texture: one entry a
// texture, made once; released when its texture goes away, and its place reused; a texture
// that outlived an earlier table is uploaded again; the table's end releases the rest and
// hears of no texture after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/common/TextureSlots.h"
#include "engine/backends/headless/HeadlessApp.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;

// An upload, as the backends' entries stand for one: the texture's name, "" for none.
struct Upload {
    std::string name;
};

std::vector<std::string> released;

void release(Upload& upload) {
    if (!upload.name.empty()) {
        released.push_back(upload.name);
    }
}

class TextureSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        released.clear();
        app_.runScene(Scene::create());
    }

    // A texture owned by the test alone (the frame's pool lets go of its own reference).
    RefPtr<Texture> texture(const std::string& name) {
        RefPtr<Texture> made = Texture::create(name, 1, 1);
        app_.step();
        return made;
    }

    // The texture's entry, counting the uploads it takes.
    Upload& entryFor(TextureSlots<Upload>& slots, const Texture& t) {
        return slots.entryFor(t, [&] {
            ++uploads_;
            return Upload{t.getName()};
        });
    }

    HeadlessApp app_;
    int uploads_ = 0;
};

TEST_F(TextureSlotsTest, ATextureIsUploadedOnceAndFoundAgainByItsSlot) {
    TextureSlots<Upload> slots(&release);
    RefPtr<Texture> a = texture("a");
    RefPtr<Texture> b = texture("b");
    EXPECT_EQ(entryFor(slots, *a).name, "a");
    EXPECT_EQ(entryFor(slots, *b).name, "b");
    EXPECT_EQ(entryFor(slots, *a).name, "a");
    EXPECT_EQ(entryFor(slots, *b).name, "b");
    EXPECT_EQ(uploads_, 2);
    EXPECT_NE(a->getBackendSlot(), 0u);
    EXPECT_NE(a->getBackendSlot(), b->getBackendSlot());
}

TEST_F(TextureSlotsTest, ATextureGoneReleasesItsEntryWhosePlaceTheNextTakes) {
    TextureSlots<Upload> slots(&release);
    RefPtr<Texture> a = texture("a");
    RefPtr<Texture> b = texture("b");
    entryFor(slots, *a);
    entryFor(slots, *b);
    a = nullptr;
    EXPECT_EQ(released, std::vector<std::string>{"a"});
    ASSERT_EQ(slots.entries().size(), 2u);
    EXPECT_EQ(slots.entries()[0].name, "") << "a released entry holds nothing";

    RefPtr<Texture> c = texture("c");
    EXPECT_EQ(entryFor(slots, *c).name, "c");
    EXPECT_EQ(slots.entries().size(), 2u) << "the free place is taken, the table does not grow";
    EXPECT_EQ(entryFor(slots, *b).name, "b") << "the others keep theirs";
    c = nullptr;
    b = nullptr;
    EXPECT_EQ(released, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(TextureSlotsTest, ATextureThatOutlivedAnEarlierTableIsUploadedAgain) {
    RefPtr<Texture> kept = texture("kept");
    {
        TextureSlots<Upload> first(&release);
        entryFor(first, *kept);
    }
    EXPECT_EQ(released, std::vector<std::string>{"kept"}) << "the table's end releases it";
    TextureSlots<Upload> second(&release);
    RefPtr<Texture> other = texture("other");
    EXPECT_EQ(entryFor(second, *other).name, "other");
    // The old slot names index 0 as the new table's does: only its generation tells them
    // apart.
    EXPECT_EQ(entryFor(second, *kept).name, "kept");
    EXPECT_EQ(uploads_, 3);
    kept = nullptr;
    EXPECT_EQ(released, (std::vector<std::string>{"kept", "kept"}));
    EXPECT_EQ(entryFor(second, *other).name, "other");
}

TEST_F(TextureSlotsTest, NoTextureIsHeardOfAfterTheTablesEnd) {
    RefPtr<Texture> a = texture("a");
    {
        TextureSlots<Upload> slots(&release);
        entryFor(slots, *a);
    }
    released.clear();
    a = nullptr;  // would reach into the ended table if it still listened
    EXPECT_TRUE(released.empty());
}

}  // namespace
