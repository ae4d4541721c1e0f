#include "app/App.h"
#include "model/Model.h"
