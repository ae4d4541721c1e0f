/*
 * Defines an empty form class that needs no other header.
 */
#pragma once

class TBaseForm { };
