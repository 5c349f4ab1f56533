// Boost.JSON's compiled part, for builds that take Boost from its headers alone (the web build).
#include <boost/json/src.hpp>
