#pragma once
// Includes nothing of ours.
