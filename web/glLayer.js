// SPDX-License-Identifier: Zlib
// GL 1.1, GLU and GLUT behaviour where emscripten 3.1.6's emulation falls
// short, for the calls that the framework and its applications make. Linked
// after emscripten's own libraries (--js-library), so these definitions
// replace theirs.
//
// What 3.1.6 gets wrong, and what this file does instead:
// - Immediate mode packs attributes in call order and wants every vertex to
//   bring its own; a normal or colour given once for several vertices (or
//   before glBegin, or kept across glEnd) garbles the vertex data. Here
//   glNormal3f and glColor4f (and glColor3f, 3ub, 4ub, 3fv, 4fv, which
//   otherwise miss it) only set the current normal and colour, as in
//   GL 1.1, and each glVertex sends position, current normal and current
//   colour, always in that layout.
// - gluPerspective replaces the current matrix and gluLookAt leaves it as it
//   is; GL 1.1's GLU multiplies both onto the current matrix.
// - glColorMaterial and glutGetWindow are missing, and GL_COLOR_MATERIAL is
//   ignored: lit drawing never takes the current colour as its material.
// - GLUT's pointer motion callbacks get the position before the move
//   instead of the one after it; it knows the mouse only (a finger becomes
//   a mouse through synthetic events), in CSS pixels.
// - exit() from a key or mouse callback neither ends the runtime (GLUT's
//   pending idle timer keeps it alive) nor stays inside the program: its
//   ExitStatus escapes to the browser as an uncaught exception.
// - glShadeModel prints a notice on every program start; smooth shading is
//   what the emulation draws anyway.
// - GLUT's full screen is the browser's Fullscreen API: refused without a
//   user gesture and sized to the monitor. Here the page is the screen: full
//   screen is the canvas filling the page (and following its size), a window
//   is the canvas at its own size and place inside the page, and
//   glutGet(GLUT_WINDOW_X/Y) reports that place, all in device pixels.
// - Every glBegin/glEnd is a buffer upload and a draw call of its own, most
//   of a frame's cost: unlit quads and triangles are collected and drawn
//   together ($zruBatch).
// - The layer reaches into emscripten's GL emulation and runtime by name
//   ($zruInternals lists what it needs): it checks those names when the page
//   loads and its emscripten release when it is linked.

var LibraryZruGlLayer = {
  $zruGl: {
    normal: [0, 0, 1], // GL 1.1's initial current normal
    color: [1, 1, 1, 1], // and colour
    colorMaterial: [0x408 /* GL_FRONT_AND_BACK */, 0x1602 /* GL_AMBIENT_AND_DIFFUSE */],
    colorMaterialOn: false,
  },

  // --- Immediate mode --------------------------------------------------------

  glNormal3f__deps: ['$zruGl'],
  glNormal3f: function(x, y, z) {
    zruGl.normal[0] = x;
    zruGl.normal[1] = y;
    zruGl.normal[2] = z;
  },

  $zruGlColor__deps: ['$zruGl', '$GLImmediate'],
  $zruGlColor: function(r, g, b, a) {
    // Clamped as GL 1.1 clamps a colour on its way into the pipeline.
    var c = zruGl.color;
    c[0] = Math.max(Math.min(r, 1), 0);
    c[1] = Math.max(Math.min(g, 1), 0);
    c[2] = Math.max(Math.min(b, 1), 0);
    c[3] = Math.max(Math.min(a, 1), 0);
    // Drawing from client arrays without a colour array takes this one.
    for (var i = 0; i < 4; i++) GLImmediate.clientColor[i] = c[i];
  },
  glColor4f__deps: ['$zruGlColor'],
  glColor4f: function(r, g, b, a) { zruGlColor(r, g, b, a); },
  // The emulation's other forms do not reach the colour above: each sets it here.
  glColor3f__deps: ['$zruGlColor'],
  glColor3f: function(r, g, b) { zruGlColor(r, g, b, 1); },
  glColor3ub__deps: ['$zruGlColor'],
  glColor3ub: function(r, g, b) { zruGlColor((r & 255) / 255, (g & 255) / 255, (b & 255) / 255, 1); },
  glColor4ub__deps: ['$zruGlColor'],
  glColor4ub: function(r, g, b, a) { zruGlColor((r & 255) / 255, (g & 255) / 255, (b & 255) / 255, (a & 255) / 255); },
  glColor3fv__deps: ['$zruGlColor'],
  glColor3fv: function(p) {
    zruGlColor({{{ makeGetValue('p', '0', 'float') }}}, {{{ makeGetValue('p', '4', 'float') }}}, {{{ makeGetValue('p', '8', 'float') }}}, 1);
  },
  glColor4fv__deps: ['$zruGlColor'],
  glColor4fv: function(p) {
    zruGlColor({{{ makeGetValue('p', '0', 'float') }}}, {{{ makeGetValue('p', '4', 'float') }}}, {{{ makeGetValue('p', '8', 'float') }}}, {{{ makeGetValue('p', '12', 'float') }}});
  },

  // One vertex with the current normal and colour: 3 floats, 4 bytes, 4
  // floats. The colour goes as bytes rounded to nearest, GL's conversion to
  // an 8-bit framebuffer (the emulation truncates); measured against Mesa,
  // floats here make twice as many pixels differ by a level.
  $zruGlVertex__deps: ['$zruGl', '$zruInternals', '$zruBatch', '$GLImmediate', '$GLEmulation'],
  $zruGlVertex: function(x, y, z, w) {
    if (zruBatch.open) {
      zruBatch.vertex(x, y, z, w);
      return;
    }
    var d = GLImmediate.vertexData;
    var n = zruGl.normal, c = zruGl.color;
    if (zruGl.colorMaterialOn && GLEmulation.lightingEnabled) {
      var mode = zruGl.colorMaterial[1];
      if (mode == 0x1200 /* GL_AMBIENT */ || mode == 0x1602 /* GL_AMBIENT_AND_DIFFUSE */) GLEmulation.materialAmbient.set(c);
      if (mode == 0x1201 /* GL_DIFFUSE */ || mode == 0x1602) GLEmulation.materialDiffuse.set(c);
      if (mode == 0x1202 /* GL_SPECULAR */) GLEmulation.materialSpecular.set(c);
      if (mode == 0x1600 /* GL_EMISSION */) GLEmulation.materialEmission.set(c);
    }
    var i = GLImmediate.vertexCounter;
    d[i++] = n[0]; d[i++] = n[1]; d[i++] = n[2];
    GLImmediate.vertexCounter = i;
    GLImmediate.addRendererComponent(GLImmediate.NORMAL, 3, GLctx.FLOAT);
    var u = GLImmediate.vertexDataU8, b = i << 2;
    u[b] = Math.round(c[0] * 255); u[b + 1] = Math.round(c[1] * 255); u[b + 2] = Math.round(c[2] * 255); u[b + 3] = Math.round(c[3] * 255);
    i++;
    GLImmediate.vertexCounter = i;
    GLImmediate.addRendererComponent(GLImmediate.COLOR, 4, GLctx.UNSIGNED_BYTE);
    d[i++] = x; d[i++] = y; d[i++] = z; d[i++] = w;
    GLImmediate.vertexCounter = i;
    GLImmediate.addRendererComponent(GLImmediate.VERTEX, 4, GLctx.FLOAT);
  },

  glVertex2f__deps: ['$zruGlVertex'],
  glVertex2f: function(x, y) { zruGlVertex(x, y, 0, 1); },
  glVertex3f__deps: ['$zruGlVertex'],
  glVertex3f: function(x, y, z) { zruGlVertex(x, y, z, 1); },
  glVertex4f__deps: ['$zruGlVertex'],
  glVertex4f: function(x, y, z, w) { zruGlVertex(x, y, z, w); },

  // Colour material: the emulation drops glEnable(GL_COLOR_MATERIAL) and its
  // lighting takes the material from glMaterial alone. Here, while colour
  // material and lighting are on, each vertex's colour becomes the material
  // that glColorMaterial names (the last vertex's colour for a whole glBegin).
  glColorMaterial__deps: ['$zruGl'],
  glColorMaterial: function(face, mode) {
    zruGl.colorMaterial[0] = face;
    zruGl.colorMaterial[1] = mode;
  },

  // Wraps the emulation's glEnable and glDisable; $zruInternals's postset
  // installs it, after its check, once GLEmulation.init has made them.
  $zruGlCaps__deps: ['$zruGl', '$GLEmulation'],
  $zruGlCaps: {
    install: function() {
      var enable = _glEnable, disable = _glDisable;
      _glEnable = function(cap) {
        if (cap == 0xB57 /* GL_COLOR_MATERIAL */) zruGl.colorMaterialOn = true;
        enable(cap);
      };
      _glDisable = function(cap) {
        if (cap == 0xB57 /* GL_COLOR_MATERIAL */) zruGl.colorMaterialOn = false;
        disable(cap);
      };
    },
  },

  // --- One draw for many primitives --------------------------------------------

  // The emulation draws every glBegin/glEnd on its own: a buffer upload,
  // uniforms and a draw call each, which is most of a frame's cost. Unlit
  // GL_QUADS and GL_TRIANGLES are collected here instead, each vertex taken
  // through the current projection and modelview matrices on the spot (as the
  // emulation's shader would), and the collection is drawn as one primitive
  // (identity matrices, clip-space vertices) before anything that could
  // change how it is drawn: a GL state call on the context, another kind of
  // primitive, lighting, or the end of the frame.
  $zruBatch__deps: ['$GLImmediate', '$GLEmulation', 'glBegin', 'glEnd'],
  $zruBatch: {
    mode: -1, // the primitive being collected, or -1
    open: false, // between a collected glBegin and its glEnd
    count: 0, // vertices collected
    // (Typed arrays are made by install(): a library object holds plain values.)
    data: null, // per vertex: colour (4 bytes), x, y, z, w
    bytes: null,
    mvp: null,
    versions: [-1, -1], // of the modelview and projection in mvp
    flushing: false,
    begin: null, // the emulation's glBegin and glEnd
    end: null,
    identity: null,
    saved: null,

    install: function() {
      zruBatch.data = new Float32Array(5 * 8192);
      zruBatch.bytes = new Uint8Array(zruBatch.data.buffer);
      zruBatch.mvp = new Float32Array(16);
      zruBatch.identity = new Float32Array([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);
      zruBatch.saved = [new Float32Array(16), new Float32Array(16)];
      zruBatch.begin = _glBegin;
      zruBatch.end = _glEnd;
      _glBegin = function(mode) {
        if ((mode == 7 /* GL_QUADS */ || mode == 4 /* GL_TRIANGLES */) && !GLEmulation.lightingEnabled) {
          if (zruBatch.mode != mode) zruBatch.flush();
          zruBatch.mode = mode;
          zruBatch.open = true;
          var v = GLImmediate.matrixVersion, b = zruBatch.versions;
          if (v[0] != b[0] || v[1] != b[1]) {
            b[0] = v[0];
            b[1] = v[1];
            GLImmediate.matrixLib.mat4.multiply(GLImmediate.matrix[1], GLImmediate.matrix[0], zruBatch.mvp);
          }
          return;
        }
        zruBatch.flush();
        zruBatch.begin(mode);
      };
      _glEnd = function() {
        if (!zruBatch.open) {
          zruBatch.end();
          return;
        }
        zruBatch.open = false;
        // Room for the largest primitive the next glBegin may bring.
        if (zruBatch.count > 7000) zruBatch.flush();
      };
    },

    // Once the context exists: a state call on it first draws what waits.
    watch: function(context) {
      ['enable', 'disable', 'blendFunc', 'blendFuncSeparate', 'blendEquation', 'blendEquationSeparate',
       'blendColor', 'depthFunc', 'depthMask', 'depthRange', 'colorMask', 'clear', 'viewport', 'scissor',
       'cullFace', 'frontFace', 'lineWidth', 'polygonOffset', 'stencilFunc', 'stencilOp', 'stencilMask',
       'bindTexture', 'activeTexture', 'readPixels', 'bindFramebuffer'].forEach(function(name) {
        var call = context[name];
        context[name] = function() {
          if (zruBatch.count && !zruBatch.flushing) zruBatch.flush();
          return call.apply(context, arguments);
        };
      });
    },

    vertex: function(x, y, z, w) {
      if (zruBatch.count * 5 >= zruBatch.data.length) {
        // A primitive larger than the room left: more room.
        var larger = new Float32Array(zruBatch.data.length * 2);
        larger.set(zruBatch.data);
        zruBatch.data = larger;
        zruBatch.bytes = new Uint8Array(larger.buffer);
      }
      var m = zruBatch.mvp, d = zruBatch.data, c = zruGl.color, i = zruBatch.count * 5, b = i << 2;
      var u = zruBatch.bytes;
      u[b] = Math.round(c[0] * 255); u[b + 1] = Math.round(c[1] * 255); u[b + 2] = Math.round(c[2] * 255); u[b + 3] = Math.round(c[3] * 255);
      d[i + 1] = m[0] * x + m[4] * y + m[8] * z + m[12] * w;
      d[i + 2] = m[1] * x + m[5] * y + m[9] * z + m[13] * w;
      d[i + 3] = m[2] * x + m[6] * y + m[10] * z + m[14] * w;
      d[i + 4] = m[3] * x + m[7] * y + m[11] * z + m[15] * w;
      zruBatch.count++;
    },

    // Draws what was collected through the emulation's own glBegin/glEnd.
    flush: function() {
      if (zruBatch.count == 0 || zruBatch.flushing) {
        zruBatch.mode = -1;
        return;
      }
      zruBatch.flushing = true;
      var matrices = GLImmediate.matrix, mat4 = GLImmediate.matrixLib.mat4, i;
      for (i = 0; i < 2; i++) {
        mat4.set(matrices[i], zruBatch.saved[i]);
        mat4.set(zruBatch.identity, matrices[i]);
        GLImmediate.matrixVersion[i] = (GLImmediate.matrixVersion[i] + 1) | 0;
      }
      GLImmediate.matricesModified = true;
      zruBatch.begin(zruBatch.mode);
      var floats = zruBatch.count * 5;
      GLImmediate.vertexData.set(zruBatch.data.subarray(0, floats), GLImmediate.vertexCounter);
      GLImmediate.vertexCounter += floats;
      GLImmediate.addRendererComponent(GLImmediate.COLOR, 4, GLctx.UNSIGNED_BYTE);
      GLImmediate.addRendererComponent(GLImmediate.VERTEX, 4, GLctx.FLOAT);
      zruBatch.end();
      for (i = 0; i < 2; i++) {
        mat4.set(zruBatch.saved[i], matrices[i]);
        GLImmediate.matrixVersion[i] = (GLImmediate.matrixVersion[i] + 1) | 0;
      }
      GLImmediate.matricesModified = true;
      // The matrices in mvp are the ones restored, under new version numbers.
      zruBatch.versions[0] = GLImmediate.matrixVersion[0];
      zruBatch.versions[1] = GLImmediate.matrixVersion[1];
      zruBatch.count = 0;
      zruBatch.mode = -1;
      zruBatch.flushing = false;
    },
  },

  glShadeModel: function(mode) {},

  // --- GLU: onto the current matrix ---------------------------------------------

  $zruGlMultiply__deps: ['$GLImmediate'],
  $zruGlMultiply: function(m) {
    var current = GLImmediate.currentMatrix;
    GLImmediate.matricesModified = true;
    GLImmediate.matrixVersion[current] = (GLImmediate.matrixVersion[current] + 1) | 0;
    GLImmediate.matrixLib.mat4.multiply(GLImmediate.matrix[current], m);
  },

  gluPerspective__deps: ['$zruGlMultiply', '$GLImmediate'],
  gluPerspective: function(fovy, aspect, near, far) {
    zruGlMultiply(GLImmediate.matrixLib.mat4.perspective(fovy, aspect, near, far));
  },

  gluLookAt__deps: ['$zruGlMultiply', '$GLImmediate'],
  gluLookAt: function(ex, ey, ez, cx, cy, cz, ux, uy, uz) {
    zruGlMultiply(GLImmediate.matrixLib.mat4.lookAt([ex, ey, ez], [cx, cy, cz], [ux, uy, uz]));
  },

  // --- GLUT: the page is the screen, in device pixels ---------------------------

  // The window and the screen are measured in the device's pixels (CSS
  // pixels x devicePixelRatio), as a native program sees a high-density
  // screen: window and screen sizes, window positions, the drawing buffer
  // and pointer positions are device pixels, and the canvas's CSS box is that
  // rectangle divided by the ratio, so that each drawing-buffer pixel lands
  // on one device pixel.
  $zruScreen__deps: ['$zruGlut', 'glutPostRedisplay'],
  $zruScreen: {
    full: false,
    x: 0, // the window's place in the page, device pixels
    y: 0,
    ratio: 1, // the device pixel ratio the window was placed at
    reshapeQueued: false, // a reshape callback is on its way

    pixelRatio: function() {
      return window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
    },
    // The page's size in device pixels, rounded to whole pixels.
    size: function() {
      var r = zruScreen.pixelRatio();
      return [Math.round(window.innerWidth * r), Math.round(window.innerHeight * r)];
    },
    // Puts the canvas at (x, y) in the page, width x height device pixels,
    // and then tells the application its size.
    place: function(x, y, width, height) {
      var canvas = Module['canvas'], r = zruScreen.pixelRatio();
      zruScreen.x = x;
      zruScreen.y = y;
      zruScreen.ratio = r;
      canvas.style.left = x / r + 'px';
      canvas.style.top = y / r + 'px';
      canvas.style.width = width / r + 'px';
      canvas.style.height = height / r + 'px';
      canvas.width = width;
      canvas.height = height;
      // As a window system's event, after the call that caused it returns.
      if (!zruScreen.reshapeQueued) {
        zruScreen.reshapeQueued = true;
        setTimeout(zruGlut.guard(function() {
          zruScreen.reshapeQueued = false;
          if (zruGlut.reshape) {
            {{{ makeDynCall('vii', 'zruGlut.reshape') }}}(Module['canvas'].width, Module['canvas'].height);
          }
          _glutPostRedisplay();
        }), 0);
      }
    },
    fill: function() {
      if (zruScreen.full) {
        var size = zruScreen.size();
        zruScreen.place(0, 0, size[0], size[1]);
      }
    },
    // A change of page size or ratio (zoom, another screen) reshapes the
    // program: the full page takes the new page size, a window keeps its
    // place and size in the page, now in more or fewer device pixels. Not
    // every ratio change resizes the page, and browsers are slow to tell a
    // media query about one, so every frame's swap looks at the ratio too.
    changed: function() {
      if (zruGlut.ended()) return;
      var canvas = Module['canvas'], k = zruScreen.pixelRatio() / zruScreen.ratio;
      if (zruScreen.full) {
        zruScreen.fill();
      } else if (k != 1) {
        zruScreen.place(Math.round(zruScreen.x * k), Math.round(zruScreen.y * k),
                        Math.max(1, Math.round(canvas.width * k)), Math.max(1, Math.round(canvas.height * k)));
      }
    },
    // The device pixel of the canvas under a pointer event, from its top left.
    pixelAt: function(event) {
      var canvas = Module['canvas'], box = canvas.getBoundingClientRect();
      var kx = box.width > 0 ? canvas.width / box.width : 1, ky = box.height > 0 ? canvas.height / box.height : 1;
      return [Math.floor((event.clientX - box.left) * kx), Math.floor((event.clientY - box.top) * ky)];
    },
  },

  // The program's GLUT callbacks and the page's event listeners. Every
  // callback runs through call(): an exit() inside it ends the program there
  // instead of escaping the browser's event dispatch as an uncaught
  // exception, and events after the end reach nothing.
  $zruGlut__deps: ['$GLUT'],
  $zruGlut: {
    start: 0,
    idleQueued: false, // an idle pass is queued after the frame
    reshape: 0, // the callbacks, as function-table indexes (0: none)
    mouse: 0,
    motion: 0,
    passive: 0,
    listeners: [],

    ended: function() {
      return ABORT || runtimeExited;
    },
    guard: function(handler) {
      return function(event) {
        if (zruGlut.ended()) return;
        try {
          handler(event);
        } catch (e) {
          if (!(e instanceof ExitStatus)) throw e;
        }
      };
    },
    listen: function(target, type, handler) {
      var guarded = zruGlut.guard(handler);
      target.addEventListener(type, guarded, {capture: true, passive: false});
      zruGlut.listeners.push([target, type, guarded]);
    },
    forget: function() {
      zruGlut.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], {capture: true}); });
      zruGlut.listeners = [];
    },
  },

  // Pointer input: mouse, pen and touch alike, through the browser's pointer
  // events. One pointer at a time holds GLUT's buttons: a mouse with its
  // buttons, or a finger or pen on the canvas as the left button. Other
  // fingers meanwhile are ignored, and a pointer that the browser cancels or
  // takes away releases what it held, so that no button stays down. Every
  // position is the device pixel under the pointer.
  $zruPointer__deps: ['$zruGlut', '$zruScreen', '$GLUT'],
  $zruPointer: {
    id: null, // the pointer that holds buttons, or null
    held: 0, // GLUT buttons held, one bit each
    x: -1, // the last position reported
    y: -1,
    // The DOM's button bits (left 1, right 2, middle 4) and GLUT's numbers.
    buttons: [[1, 0 /* GLUT_LEFT_BUTTON */], [4, 1 /* GLUT_MIDDLE_BUTTON */], [2, 2 /* GLUT_RIGHT_BUTTON */]],

    // pointerdown, pointermove, pointerup, pointercancel, lostpointercapture.
    handle: function(event) {
      var p = zruPointer, canvas = Module['canvas'];
      if (p.id !== null && event.pointerId !== p.id) return;
      var lost = event.type == 'pointercancel' || event.type == 'lostpointercapture';
      if (lost && p.id === null) return;
      var wanted = 0;
      if (!lost) {
        if (event.pointerType == 'mouse') {
          p.buttons.forEach(function(b) { if (event.buttons & b[0]) wanted |= 1 << b[1]; });
        } else if (event.buttons & 1) {
          wanted = 1; // a finger or pen in contact: the left button
        }
      }
      // Presses start on the canvas only; releases end wherever they happen.
      if (p.held == 0 && wanted != 0 && event.target != canvas) return;
      var at = lost ? [p.x, p.y] : zruScreen.pixelAt(event);
      if (!lost) GLUT.saveModifiers(event); // for glutGetModifiers in the callbacks
      if (event.type == 'pointerdown' && event.target == canvas) event.preventDefault();
      if (at[0] != p.x || at[1] != p.y) {
        p.x = at[0];
        p.y = at[1];
        if (p.held != 0 && zruGlut.motion) {
          {{{ makeDynCall('vii', 'zruGlut.motion') }}}(p.x, p.y);
        } else if (p.held == 0 && event.target == canvas && zruGlut.passive) {
          {{{ makeDynCall('vii', 'zruGlut.passive') }}}(p.x, p.y);
        }
      }
      if (p.held == 0 && wanted != 0) {
        p.id = event.pointerId;
        try {
          canvas.setPointerCapture(event.pointerId);
        } catch (e) {
          // a pointer the browser no longer knows: its release still comes
        }
      }
      for (var b = 0; b < 3; b++) {
        var bit = 1 << b;
        if ((p.held & bit) == (wanted & bit)) continue;
        p.held ^= bit;
        if (p.held == 0) p.id = null;
        if (zruGlut.mouse) {
          {{{ makeDynCall('viiii', 'zruGlut.mouse') }}}(b, (wanted & bit) ? 0 /* GLUT_DOWN */ : 1 /* GLUT_UP */, p.x, p.y);
        }
      }
    },

    // A wheel step is a press and release of button 3 (up) or 4 (down).
    wheel: function(event) {
      if (event.target != Module['canvas'] || event.deltaY == 0) return;
      event.preventDefault();
      var at = zruScreen.pixelAt(event), button = event.deltaY < 0 ? 3 : 4;
      if (zruGlut.mouse) {
        {{{ makeDynCall('viiii', 'zruGlut.mouse') }}}(button, 0, at[0], at[1]);
        {{{ makeDynCall('viiii', 'zruGlut.mouse') }}}(button, 1, at[0], at[1]);
      }
    },
  },

  // Keys go through GLUT's own key tables; the pointer through zruPointer.
  glutInit__deps: ['$GLUT', '$zruGlut', '$zruPointer', '$zruScreen', '$zruInternals'],
  glutInit: function(argcp, argv) {
    zruGlut.start = Date.now();
    var canvas = Module['canvas'];
    // No scrolling, zooming or text selection under a finger or pen.
    canvas.style.touchAction = 'none';
    zruGlut.listen(window, 'keydown', GLUT.onKeydown);
    zruGlut.listen(window, 'keyup', GLUT.onKeyup);
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function(type) {
      zruGlut.listen(window, type, zruPointer.handle);
    });
    zruGlut.listen(canvas, 'lostpointercapture', zruPointer.handle);
    zruGlut.listen(canvas, 'wheel', zruPointer.wheel);
    zruGlut.listen(window, 'resize', zruScreen.changed);
    __ATEXIT__.push(zruGlut.forget);
  },

  glutReshapeFunc__deps: ['$zruGlut'],
  glutReshapeFunc: function(func) { zruGlut.reshape = func; },
  glutMouseFunc__deps: ['$zruGlut'],
  glutMouseFunc: function(func) { zruGlut.mouse = func; },
  glutMotionFunc__deps: ['$zruGlut'],
  glutMotionFunc: function(func) { zruGlut.motion = func; },
  glutPassiveMotionFunc__deps: ['$zruGlut'],
  glutPassiveMotionFunc: function(func) { zruGlut.passive = func; },

  // exit() ends the program at once, as a process's exit does, even while
  // GLUT's idle timer keeps the runtime alive (3.1.6 would carry on running).
  exit: function(status) {
    noExitRuntime = false;
    runtimeKeepaliveCounter = 0;
    exit(status);
  },

  glutSwapBuffers__deps: ['$zruScreen', '$zruBatch', '$zruGlut', '$GLUT'],
  glutSwapBuffers: function() {
    // The browser shows the frame when the callback returns.
    zruBatch.flush();
    // An idle pass right after the frame, as GLUT makes one whenever no
    // event waits: its redisplay request then catches the browser's next
    // frame instead of waiting for the idle timer's next tick.
    if (!zruGlut.idleQueued && GLUT.idleFunc) {
      zruGlut.idleQueued = true;
      Promise.resolve().then(zruGlut.guard(function() {
        zruGlut.idleQueued = false;
        if (GLUT.idleFunc) {
          {{{ makeDynCall('v', 'GLUT.idleFunc') }}}();
        }
      }));
    }
    if (zruScreen.pixelRatio() != zruScreen.ratio) zruScreen.changed();
  },

  glutGetWindow: function() {
    return Module.ctx ? 1 : 0; // the one window, once it exists
  },

  glutFullScreen__deps: ['$zruScreen'],
  glutFullScreen: function() {
    zruScreen.full = true;
    zruScreen.fill();
  },

  glutReshapeWindow__deps: ['$zruScreen'],
  glutReshapeWindow: function(width, height) {
    zruScreen.full = false;
    zruScreen.place(zruScreen.x, zruScreen.y, width, height);
  },

  glutPositionWindow__deps: ['$zruScreen'],
  glutPositionWindow: function(x, y) {
    var canvas = Module['canvas'];
    zruScreen.full = false;
    zruScreen.place(x, y, canvas.width, canvas.height);
  },

  glutGet__deps: ['$zruScreen', '$zruGlut'],
  glutGet: function(type) {
    switch (type) {
      case 100: return zruScreen.x; // GLUT_WINDOW_X
      case 101: return zruScreen.y; // GLUT_WINDOW_Y
      case 102: return Module['canvas'].width; // GLUT_WINDOW_WIDTH
      case 103: return Module['canvas'].height; // GLUT_WINDOW_HEIGHT
      case 0x1FA: return 0; // GLUT_WINDOW_BORDER_WIDTH: the canvas has no frame
      case 0x1FB: return 0; // GLUT_WINDOW_HEADER_HEIGHT
      case 0x1FF: return zruScreen.full ? 1 : 0; // GLUT_FULL_SCREEN
      case 200: return zruScreen.size()[0]; // GLUT_SCREEN_WIDTH
      case 201: return zruScreen.size()[1]; // GLUT_SCREEN_HEIGHT
      case 700: return Date.now() - zruGlut.start; // GLUT_ELAPSED_TIME
      default: return -1; // what GLUT answers for a query it does not know
    }
  },

  // The window's first reshape and display, then back to the browser, which
  // runs the callbacks from here on (the C++ caller never regains control).
  glutMainLoop__deps: ['$zruGlut', '$zruInternals', '$zruBatch', 'glutPostRedisplay'],
  glutMainLoop: function() {
    zruInternals.check(true);
    zruBatch.watch(GLctx);
    // GL 1.1 draws elements with 32-bit indices and takes float pixels for
    // textures; WebGL 1 needs these extensions for them, and the link turns
    // none on unasked.
    GLctx.getExtension('OES_element_index_uint');
    GLctx.getExtension('OES_texture_float');
    var canvas = Module['canvas'];
    if (zruGlut.reshape) {
      {{{ makeDynCall('vii', 'zruGlut.reshape') }}}(canvas.width, canvas.height);
    }
    _glutPostRedisplay();
    throw 'unwind';
  },

  // --- What this layer needs of emscripten's own runtime ------------------------

  // Checked when the page loads, before anything runs: a name missing here
  // (another emscripten release renamed it) stops the page with a message
  // naming it, where the layer would otherwise go wrong in silence.
  $zruInternals__deps: ['$GLImmediate', '$GLEmulation', '$GLUT', 'glEnable', 'glDisable', '$zruGlCaps', '$zruBatch'],
  $zruInternals__postset: 'zruInternals.check(false); zruGlCaps.install(); zruBatch.install();',
  $zruInternals: {
    // The emscripten release this layer is made for; webTargets.cmake and
    // the check at the end of this file read it from here.
    madeFor: '3.1.6',
    check: function(windowMade) {
      var missing = [];
      function need(name, value, members) {
        if (value === undefined || value === null) {
          missing.push(name);
          return;
        }
        (members || []).forEach(function(m) {
          if (!(m in value)) missing.push(name + '.' + m);
        });
      }
      need('GLImmediate', typeof GLImmediate != 'undefined' ? GLImmediate : undefined,
           ['vertexData', 'vertexDataU8', 'vertexCounter', 'addRendererComponent', 'NORMAL', 'COLOR', 'VERTEX',
            'clientColor', 'currentMatrix', 'matricesModified', 'matrix', 'matrixLib', 'mode'].concat(
               // made with the GL context, which the first frame follows
               windowMade ? ['matrixVersion'] : []));
      need('GLEmulation', typeof GLEmulation != 'undefined' ? GLEmulation : undefined,
           ['lightingEnabled', 'materialAmbient', 'materialDiffuse', 'materialSpecular', 'materialEmission']);
      need('GLUT', typeof GLUT != 'undefined' ? GLUT : undefined, ['onKeydown', 'onKeyup', 'displayFunc', 'idleFunc', 'saveModifiers']);
      need('_glEnable', typeof _glEnable == 'function' ? _glEnable : undefined);
      need('_glDisable', typeof _glDisable == 'function' ? _glDisable : undefined);
      need('_glBegin', typeof _glBegin == 'function' ? _glBegin : undefined);
      need('_glEnd', typeof _glEnd == 'function' ? _glEnd : undefined);
      need('runtimeKeepaliveCounter', typeof runtimeKeepaliveCounter == 'number' ? 0 : undefined);
      need('runtimeExited', typeof runtimeExited == 'boolean' ? 0 : undefined);
      need('noExitRuntime', typeof noExitRuntime != 'undefined' ? 0 : undefined);
      need('ExitStatus', typeof ExitStatus == 'function' ? ExitStatus : undefined);
      need('__ATEXIT__', typeof __ATEXIT__ != 'undefined' ? __ATEXIT__ : undefined);
      if (missing.length) {
        abort("zru's web layer (glLayer.js) was made for emscripten " + zruInternals.madeFor +
              ', and this build lacks what it needs of that release: ' + missing.join(', ') + '.');
      }
    },
  },
};

// Linked with another emscripten, the layer would replace and reach into
// functions and names that may have changed: the link stops here instead.
if (EMSCRIPTEN_VERSION !== LibraryZruGlLayer.$zruInternals.madeFor) {
  throw new Error("zru's web layer (glLayer.js) is made for emscripten " + LibraryZruGlLayer.$zruInternals.madeFor +
                  ' and cannot be linked with emscripten ' + EMSCRIPTEN_VERSION + '.');
}

mergeInto(LibraryManager.library, LibraryZruGlLayer);
