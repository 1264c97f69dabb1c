// Boards drawn as pictures of single digits and the case runner their tests use, for the tests of
// the programs that compare a digit's places across lines.
#ifndef SHUDU_TESTS_TECHNIQUES_DIGIT_PICTURES_H_
#define SHUDU_TESTS_TECHNIQUES_DIGIT_PICTURES_H_

#include "support/pictures.h"
#include "techniques/program_cases.h"

#endif  // SHUDU_TESTS_TECHNIQUES_DIGIT_PICTURES_H_
