#pragma once

// Which of the nun's body colliders a gum ball hit.
enum class BodyPart { HEAD = 0, LEG = 1, ARM = 2, BODY = 3 };
