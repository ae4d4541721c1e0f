#pragma once

#include <QMenu>
