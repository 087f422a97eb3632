#pragma once

// The type of one field of the publisher layer's attribution setup; it holds nothing.
class RemoteConfigSetup {};
