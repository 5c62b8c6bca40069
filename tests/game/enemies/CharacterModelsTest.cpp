// The character models made by tools/chargen: every one loads, carries a mesh
// for each joint of the shared rig (the cape only where a skin has one) and stays
// within the web edition's budget.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/GltfModel.h"
#include "engine/render/Mesh.h"

namespace {

constexpr size_t kBudget = 64 * 1024;  // bytes per character model

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> RigJoints() {
    std::ifstream file(std::string(BRAWN_CONTENT_DIR) + "/characters/HeroRig.json");
    const nlohmann::json rig = nlohmann::json::parse(file);
    std::set<std::string> joints;
    for (const nlohmann::json& joint : rig["joints"])
        joints.insert(joint["name"].get<std::string>());
    return joints;
}

}  // namespace

class CharacterModels : public ::testing::TestWithParam<const char*> {};

TEST_P(CharacterModels, LoadWithAMeshPerJointWithinTheBudget) {
    const std::vector<uint8_t> bytes =
        ReadFile(std::string(BRAWN_CONTENT_DIR) + "/characters/" + GetParam() + ".glb");
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), kBudget);
    const engine::ModelResult result = engine::LoadGltfModel(bytes);
    ASSERT_TRUE(result.ok()) << result.error;
    std::set<std::string> meshes;
    for (const engine::ModelPart& part : result.model->parts) meshes.insert(part.mesh->name());
    std::set<std::string> joints = RigJoints();
    if (!meshes.count("Cape")) joints.erase("Cape");
    EXPECT_EQ(meshes, joints);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterModels,
                         ::testing::Values("Hero0", "Hero1", "Hero2", "Hero3", "Hero4", "Hero5",
                                           "Brawler", "Shooter", "Thug"));
