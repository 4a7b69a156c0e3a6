/*
 * Opens each catalogue entry through the collection, as a user would, and compares the world
 * bounds of its muzzle flash and body with the left and right edges of the main camera's view.
 * Laser guns are opened and closed without being measured. Each gun is left through the back
 * button, so the next one starts with none in hand.
 */
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/gun/GunContent.h"
#include "modes/gun/Weapon.h"
#include "modes/gun/tests/GunWorld.h"

using namespace propbox;
using gun_tests::GunWorld;

namespace {
class GunLayout : public GunWorld {
protected:
    void SetUp() override { Boot(); }
};
}  // namespace

TEST_F(GunLayout, EveryGunAndItsMuzzleFlashAtItsLargestFitTheView) {
    const engine::Camera* cam = engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    const auto& guns = GunCatalogue().dataList;
    for (size_t i = 0; i < guns.size(); ++i) {
        OpenGun(int(i));
        Weapon* w = Gun();
        // OpenGun's own assertions only return from the helper, so a gun that failed to open has
        // been reported by now and the loop goes on with the next.
        if (!w) continue;
        if (guns[i].gunType == GunType::LAZER) {   // a beam is meant to reach the edge
            Tap("ScreenInGameGun/TopBar/btnBack");
            continue;
        }
        SCOPED_TRACE(guns[i].gunName);
        // Opposite viewport corners give the visible world range; only x is compared, so height is
        // not checked here.
        const engine::Vector3 lo = cam->ViewportToWorldPoint({0, 0, 0}), hi = cam->ViewportToWorldPoint({1, 1, 0});
        if (engine::SceneObject* fire = w->objFire.Get()) {
            fire->GetTransform().SetLocalScale({1, 1, 1});   // the flash at the top of its pulse
            std::vector<engine::SpriteRenderer*> sprites;
            fire->GetComponentsInChildren(sprites, true);
            for (auto* sprite : sprites) {
                const engine::Rect r = sprite->WorldBounds();
                // A sprite with no width draws nothing that could cross an edge.
                if (r.width <= 0) continue;
                EXPECT_GE(r.xMin(), lo.x) << "the flash runs off the left edge by " << lo.x - r.xMin();
                EXPECT_LE(r.xMax(), hi.x);
            }
            fire->GetTransform().SetLocalScale({0, 0, 0});
        }
        if (engine::Transform* body = w->gunBody.Get())
            if (auto* sprite = body->GetSceneObject().GetComponent<engine::SpriteRenderer>()) {
                const engine::Rect r = sprite->WorldBounds();
                EXPECT_GE(r.xMin(), lo.x);
                EXPECT_LE(r.xMax(), hi.x);
            }
        Tap("ScreenInGameGun/TopBar/btnBack");
    }
}
