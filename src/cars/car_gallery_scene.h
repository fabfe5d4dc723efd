#pragma once

namespace cs {

class Engine;
class SceneManager;

/// Registers "CarGallery": every car of the catalogue in its stock look, in rows on an asphalt
/// lot under the afternoon sky, each on its stock rims and tyres with its ground shadow; in
/// front, one show car with a vinyl, metallic paint, LED underglow and dark tinted windows.
/// The camera is "Main Camera"; each car is a root named "Gallery<id>" and the show car
/// "GalleryShowCar". Registers the car content first if nobody has.
void registerCarGalleryScene(SceneManager& scenes);
/// Builds the scene's objects into `engine` (what the registered builder runs).
void buildCarGalleryScene(Engine& engine);

}  // namespace cs
