#pragma once

#include "cars/auto_smooth_mesh.h"
#include "cars/car_body_shape.h"
#include "cars/car_model_meshes.h"

/// The pieces the car model generator is made of, one file each: the body shell, the cabin,
/// the lamps and trim, the spoilers and the brake parts. Internal to the generator.
namespace cs::car_mesh {

/// One mesh being built per part of the model (see `CarModelMeshes` for what each holds).
struct Builders {
  AutoSmoothMesh body, hood, roof, spoiler, windowFront, windowsSideBack, interior;
  AutoSmoothMesh headlights, taillights, reverseLights, indicators;
};

/// Lower body, bonnet, wheel wells, sills and the front and rear faces with their grille,
/// number plates and diffuser; the mirrors and the bonnet scoop.
void buildShell(const CarBodyShape& shape, Builders& out);
/// Windshield, side and rear windows, pillars, roof and the dark interior seen through them;
/// fills the camera anchors.
void buildCabin(const CarBodyShape& shape, Builders& out, CarModelMeshes& anchors);
/// Head, rear, reversing and indicator lamps with their flare points, and the tail pipes.
void buildLamps(const CarBodyShape& shape, Builders& out, CarModelMeshes& anchors);
/// The spoiler of the description's kind.
void buildSpoiler(const CarBodyShape& shape, Builders& out);
/// A left-hand brake caliper around a wheel of `wheelScale`, centred on the axle.
Mesh caliperMesh(float wheelScale);
/// A brake disk for the unit wheel, turning about X.
Mesh diskMesh();

// --- Helpers shared by the pieces ---------------------------------------------------------

/// Adds a (rounded) box of `size` moved by `transform` to `mesh`.
void addBox(AutoSmoothMesh& mesh, const Mat4& transform, const Vec3& size, float radius = 0.0f,
            int segments = 1);
/// Adds quad a, b, c, d wound so that its front faces along `facing`.
void quadFacing(AutoSmoothMesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                const Vec3& facing);
/// A disc of `radius` with `segments` sides in the plane through `centre` facing `normal`,
/// `thickness` deep behind it (a flat lamp lens or a plate).
void addDisc(AutoSmoothMesh& mesh, const Vec3& centre, const Vec3& normal, float radius,
             float thickness, int segments = 16);
/// A patch following the lower body's surface over z0..z1 and ring positions r0..r1, raised by
/// `lift` along the surface normal, with a shallow edge down to the surface. It bends at the
/// shell's ring points too, and a narrow strip along the car at its stations, so it never dips
/// into the shell. `feathered`: the lift swells from almost nothing at r0 and r1 to `lift`
/// midway.
void addSurfacePatch(AutoSmoothMesh& mesh, const CarBodyShape& shape, float z0, float z1, float r0,
                     float r1, float lift, int columns = 6, int rows = 4, bool feathered = false);
/// A flat part of `size` (x, y) on the domed nose or tail face, centred at `at`, in `pieces`
/// side by side across x so a wide one follows the dome: each piece's back is sunk into the
/// dome wherever it covers it and its face stands `proud` metres out of the dome's highest
/// point under it. Returns the z of the middle piece's face.
float addEndBox(AutoSmoothMesh& mesh, const CarBodyShape& shape, bool front, const Vec2& at,
                const Vec2& size, float proud, float radius = 0.0f, int pieces = 1);
/// A round lamp lens of `radius` on the domed nose or tail face, centred at `at`: a disc facing
/// straight out of the car with its face `proud` metres out of the dome's highest point under
/// it and its side sunk into the dome all round. Returns the centre of its face.
Vec3 addEndDisc(AutoSmoothMesh& mesh, const CarBodyShape& shape, bool front, const Vec2& at,
                float radius, float proud, int segments = 16);
/// Translation, then rotation from Euler degrees (the engine's Z, X, Y order).
Mat4 placed(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f));

}  // namespace cs::car_mesh
