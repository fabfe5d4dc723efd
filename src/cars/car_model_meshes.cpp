#include "cars/car_model_meshes.h"

#include "cars/car_body_shape.h"
#include "cars/car_mesh_parts.h"

namespace cs {

std::shared_ptr<CarModelMeshes> buildCarModelMeshes(const CarModelDesc& model,
                                                    const StockCarProperties& record) {
  const CarBodyShape shape(model, record.stockFrontPositionX, record.stockRearPositionX);
  car_mesh::Builders parts;
  auto out = std::make_shared<CarModelMeshes>();
  car_mesh::buildShell(shape, parts);
  // The cabin and lamp steps also take the result itself, since they fill in anchor points besides
  // geometry.
  car_mesh::buildCabin(shape, parts, *out);
  car_mesh::buildLamps(shape, parts, *out);
  car_mesh::buildSpoiler(shape, parts);

  const auto finish = [](const AutoSmoothMesh& builder) {
    return std::make_shared<Mesh>(builder.build());
  };
  out->body = finish(parts.body);
  out->hood = finish(parts.hood);
  out->roof = finish(parts.roof);
  out->spoiler = finish(parts.spoiler);
  out->windowFront = finish(parts.windowFront);
  out->windowsSideBack = finish(parts.windowsSideBack);
  out->interior = finish(parts.interior);
  out->headlights = finish(parts.headlights);
  out->taillights = finish(parts.taillights);
  out->reverseLights = finish(parts.reverseLights);
  out->indicators = finish(parts.indicators);
  out->caliper = std::make_shared<Mesh>(car_mesh::caliperMesh(shape.wheelScale()));
  out->disk = std::make_shared<Mesh>(car_mesh::diskMesh());

  // The far level: the same generators on a coarser sampling of the same shape. Its lamps and
  // anchors are the near model's (the lamps' trim and tail pipes are too small to miss there).
  const CarBodyShape farShape(model, record.stockFrontPositionX, record.stockRearPositionX,
                              CarBodyShape::Detail::Far);
  car_mesh::Builders farParts;
  // Receives the far cabin's anchors and is then dropped, so the near anchors in the result stay
  // untouched.
  CarModelMeshes farAnchors;
  car_mesh::buildShell(farShape, farParts);
  car_mesh::buildCabin(farShape, farParts, farAnchors);
  out->far.body = finish(farParts.body);
  out->far.hood = finish(farParts.hood);
  out->far.roof = finish(farParts.roof);
  out->far.windowFront = finish(farParts.windowFront);
  out->far.windowsSideBack = finish(farParts.windowsSideBack);
  // One empty mesh shared by every car, so it must not be modified through any of them.
  static const auto nothing = std::make_shared<Mesh>();
  out->far.interior = nothing;
  out->far.caliper = nothing;
  out->far.disk = nothing;

  const float r = model.wheelRadius;
  // Centres sit one tyre radius up, so the tyres touch the ground at y = 0.
  out->wheelPositions = {Vec3(-shape.frontTrackX(), r, shape.zFrontAxle()),
                         Vec3(shape.frontTrackX(), r, shape.zFrontAxle()),
                         Vec3(-shape.rearTrackX(), r, shape.zRearAxle()),
                         Vec3(shape.rearTrackX(), r, shape.zRearAxle())};
  out->wheelScale = shape.wheelScale();
  out->length = model.length;
  out->width = model.width;
  out->height = model.height;
  const float zf = shape.zFront() - 0.05f, zr = shape.zRear() + 0.05f;
  out->lowerBody.centre = {0.0f, 0.5f * (model.rideHeight + model.beltHeight), 0.5f * (zf + zr)};
  out->lowerBody.size = {0.96f * model.width, model.beltHeight - model.rideHeight, zf - zr};
  // The box ends halfway along the sloping glass: a windshield from z = 0.9 at its base to 0.3 at
  // its top gives 0.6.
  const float cabinFront = 0.5f * (shape.zWindshieldTop() + shape.zWindshieldBase());
  const float cabinRear = 0.5f * (shape.zRearWindowTop() + shape.zRearWindowBase());
  const float cabinTop = model.height - 0.03f;
  // Starts at the belt height, exactly where the lower box ends, so the two meet without a gap.
  out->cabin.centre = {0.0f, 0.5f * (model.beltHeight + cabinTop), 0.5f * (cabinFront + cabinRear)};
  out->cabin.size = {model.width * model.roofWidth, cabinTop - model.beltHeight,
                     cabinFront - cabinRear};
  out->shadowCentre = Vec3(0.0f, 0.0f, 0.5f * (shape.zFront() + shape.zRear()));
  out->shadowSize = Vec2(model.width * 1.15f, model.length * 1.08f);
  return out;
}

}  // namespace cs
