#pragma once
// Whether this build decodes with vector instructions: on x86-64 only; elsewhere the
// field-by-field decoder is the only one.

#if defined(__x86_64__) && defined(__SSE2__)
#define VARNEK_VECTOR_DECODER 1
#else
#define VARNEK_VECTOR_DECODER 0
#endif
