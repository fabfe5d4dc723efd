#pragma once

namespace cs {

class Resources;

/// The garage's own assets by resource path: the map templates "MapObjects/<id>" with their
/// pictures "MapTextures/<id>", and the garage's effect clips under "GarageSounds/".
/// Registered once; a second call changes nothing.
void registerGarageContent(Resources& resources);

}  // namespace cs
